#include "midi/drivers/SynthEngine.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <mutex>

#include "midi/ShortMessage.h"
#include "midi/drivers/FlushDenormals.h"
#include "midi/drivers/GsDataSet.h"
#include "midi/drivers/SoundfontPresets.h"

namespace tonewell {
namespace {

// FluidSynth takes a GS data set only when it is addressed to its device id; GS modules
// answer to 10 hex, which is what Tonewell sends.
constexpr int kDeviceId = 0x10;
constexpr int kChannels = 16;

// How far each sound controller moves its generator between values 64 and 127 (and the other
// way down to 0). FluidSynth has no default effect for controllers 71 to 78.
struct SoundController {
  int controller;
  fluid_gen_type generator;
  double amount;  // in the generator's unit: centibels, timecents or cents
  // Vibrato depth adds to the tone's own vibrato above the centre and leaves it alone below,
  // since a negative depth would only turn the vibrato upside down.
  bool upperHalfOnly = false;
};

constexpr SoundController kSoundControllers[] = {
    {71, GEN_FILTERQ, 240.0},          // resonance, up to 24 dB
    {72, GEN_VOLENVRELEASE, 2400.0},   // release time, a quarter to four times
    {73, GEN_VOLENVATTACK, 6000.0},    // attack time, from a click to a slow swell
    {74, GEN_FILTERFC, 4800.0},        // cutoff, four octaves either way
    {75, GEN_VOLENVDECAY, 2400.0},     // decay time
    {76, GEN_VIBLFOFREQ, 1200.0},      // vibrato rate, an octave either way
    {77, GEN_VIBLFOTOPITCH, 100.0, true},  // vibrato depth, up to 100 cents
    {78, GEN_VIBLFODELAY, 12000.0},    // vibrato delay, up to about a second
};

void AddSoundControllers(fluid_synth_t* synth) {
  for (const SoundController& c : kSoundControllers) {
    fluid_mod_t* mod = new_fluid_mod();
    fluid_mod_set_source1(mod, c.controller,
                          FLUID_MOD_CC | FLUID_MOD_LINEAR | FLUID_MOD_BIPOLAR | FLUID_MOD_POSITIVE);
    if (c.upperHalfOnly) {
      fluid_mod_set_source2(mod, c.controller,
                            FLUID_MOD_CC | FLUID_MOD_SWITCH | FLUID_MOD_UNIPOLAR | FLUID_MOD_POSITIVE);
    } else {
      fluid_mod_set_source2(mod, FLUID_MOD_NONE, FLUID_MOD_GC);
    }
    fluid_mod_set_dest(mod, c.generator);
    fluid_mod_set_amount(mod, c.amount);
    fluid_synth_add_default_mod(synth, mod, FLUID_SYNTH_ADD);
    delete_fluid_mod(mod);
  }
}

// FluidSynth logs to the console by default, a warning for every missing variation among
// them; the program reports its failures through result codes instead.
void QuietFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

}  // namespace

MmResult SynthEngine::Create(const SynthEngineOptions& options,
                             std::unique_ptr<SynthEngine>& engine) {
  engine.reset();
  if (options.soundfonts.empty()) return MmResult::NotEnabled;
  QuietFluidLog();
  std::unique_ptr<SynthEngine> made(new SynthEngine);
  made->settings_ = new_fluid_settings();
  if (made->settings_ == nullptr) return MmResult::NoMemory;
  fluid_settings_t* s = made->settings_;
  fluid_settings_setint(s, "synth.device-id", kDeviceId);
  fluid_settings_setint(s, "synth.lock-memory", 0);
  fluid_settings_setint(s, "synth.dynamic-sample-loading", options.dynamicSampleLoading ? 1 : 0);
  fluid_settings_setnum(s, "synth.sample-rate", options.sampleRate);
  fluid_settings_setint(s, "synth.reverb.active", options.effects ? 1 : 0);
  fluid_settings_setint(s, "synth.chorus.active", options.effects ? 1 : 0);
  fluid_settings_setstr(s, "synth.midi-bank-select", "gs");
  // One output group per MIDI channel: group i holds channel i alone.
  fluid_settings_setint(s, "synth.audio-groups", kChannels);
  fluid_settings_setint(s, "synth.audio-channels", kChannels);
  // The effects' plugins are read while FluidSynth reads the soundfonts: the two share nothing.
  auto effect = std::async(std::launch::async, [rate = options.sampleRate] {
    return std::make_unique<InsertionEffect>(rate);
  });
  made->synth_ = new_fluid_synth(s);
  if (made->synth_ == nullptr) return MmResult::NoMemory;
  for (std::size_t i = 0; i < options.soundfonts.size(); ++i) {
    // Only the last file assigns the programs, so that its tones win over those beneath.
    const int reset = i + 1 == options.soundfonts.size() ? 1 : 0;
    if (fluid_synth_sfload(made->synth_, options.soundfonts[i].c_str(), reset) == FLUID_FAILED) {
      return MmResult::NotEnabled;
    }
  }
  AddSoundControllers(made->synth_);
  made->sounding_ = ReadSoundingTones(made->synth_);
  made->effect_ = effect.get();
  if (!made->effect_->Complete()) std::fprintf(stderr, "%s\n", InsertionEffect::kMissingPlugins);
  engine = std::move(made);
  return MmResult::NoError;
}

SynthEngine::~SynthEngine() {
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void SynthEngine::ShortMessage(std::uint32_t packed) {
  const auto [status, first, second] = UnpackShort(packed);
  const int channel = status & 0x0F;
  const int data1 = first & 0x7F;
  const int data2 = second & 0x7F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
    default: break;  // system messages: nothing for a synthesizer to do
  }
}

void SynthEngine::Exclusive(std::span<const std::uint8_t> message) {
  if (message.size() < 2) return;
  // FluidSynth wants the message without its F0 and F7.
  const auto inner = message.subspan(1, message.size() - 2);
  fluid_synth_sysex(synth_, reinterpret_cast<const char*>(inner.data()),
                    static_cast<int>(inner.size()), nullptr, nullptr, nullptr, 0);
  // FluidSynth resets on the GS reset but takes no GS scale tuning: that is done here.
  const auto set = ParseGsDataSet(message, kDeviceId);
  if (!set) return;
  if (set->address == kGsResetAddress) {
    ClearScaleTunings();
    effect_->Reset();
  } else if (const auto tuning = ScaleTuningOf(*set)) {
    ApplyScaleTuning(tuning->channel, tuning->first, tuning->values);
  } else if (const auto type = EfxTypeOf(*set)) {
    effect_->SetType(*type);
  } else if (const auto assigned = PartOneEfxAssignOf(*set)) {
    effect_->SetPartOneAssigned(*assigned);
  }
}

void SynthEngine::ApplyScaleTuning(int channel, int first, std::span<const std::uint8_t> values) {
  auto& cents = tuning_[static_cast<std::size_t>(channel)];
  for (std::size_t i = 0; i < values.size(); ++i) {
    cents[static_cast<std::size_t>(first) + i] = static_cast<double>(values[i]) - 64.0;
  }
  // One tuning per channel, kept in tuning bank 0 under the channel's number.
  fluid_synth_activate_octave_tuning(synth_, 0, channel, "GS scale tuning", cents.data(), 1);
  fluid_synth_activate_tuning(synth_, channel, 0, channel, 1);
}

void SynthEngine::ClearScaleTunings() {
  for (int channel = 0; channel < kChannels; ++channel) {
    tuning_[static_cast<std::size_t>(channel)].fill(0.0);
    fluid_synth_deactivate_tuning(synth_, channel, 1);
  }
}

void SynthEngine::SilenceAll() { fluid_synth_all_sounds_off(synth_, -1); }

void SynthEngine::Render(std::span<float> left, std::span<float> right) {
  const FlushDenormals flush;
  const std::size_t frames = std::min(left.size(), right.size());
  for (std::size_t done = 0; done < frames;) {
    const auto piece = static_cast<std::uint32_t>(
        std::min<std::size_t>(frames - done, InsertionEffect::kMaxFrames));
    RenderPiece(left.data() + done, right.data() + done, piece);
    done += piece;
  }
}

void SynthEngine::RenderPiece(float* left, float* right, std::uint32_t frames) {
  std::fill_n(left, frames, 0.0f);
  std::fill_n(right, frames, 0.0f);
  // Part 1 goes to the effect's buffers only while an effect is engaged; dry, every group is
  // mixed straight into the output.
  const bool engaged = effect_->Engaged();
  float* partLeft = engaged ? effect_->left() : left;
  float* partRight = engaged ? effect_->right() : right;
  if (engaged) {
    std::fill_n(partLeft, frames, 0.0f);
    std::fill_n(partRight, frames, 0.0f);
  }
  std::array<float*, 2 * kChannels> groups;
  for (std::size_t g = 0; g < groups.size() / 2; ++g) {
    groups[2 * g] = g == 0 ? partLeft : left;
    groups[2 * g + 1] = g == 0 ? partRight : right;
  }
  // Reverb, then chorus, each a stereo pair, mixed into the output.
  std::array<float*, 4> effects = {left, right, left, right};
  fluid_synth_process(synth_, static_cast<int>(frames), static_cast<int>(effects.size()),
                      effects.data(), static_cast<int>(groups.size()), groups.data());
  if (!engaged) return;
  effect_->Process(frames);
  for (std::uint32_t i = 0; i < frames; ++i) {
    left[i] += partLeft[i];
    right[i] += partRight[i];
  }
}

}  // namespace tonewell
