#include "synth/SynthEngine.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <utility>

#include "midi/Controllers.h"
#include "midi/GsDataSet.h"
#include "midi/ShortMessage.h"
#include "synth/FlushDenormals.h"
#include "synth/SoundfontPresets.h"

namespace tonewell {
namespace {

constexpr int kChannels = 16;

// Two output groups, part 1's and the other parts', so that the insertion effect takes part 1
// alone while a period costs what it costs FluidSynth with one: every group is cleared and
// mixed on each block. FluidSynth sends a channel's voices to group (channel mod groups), so
// each MIDI channel plays on a FluidSynth channel of its own chosen for its group: channel 1 on
// FluidSynth's 0, the only even one in use, and every other channel on an odd one. Channel 10
// stays on 9, FluidSynth's drum channel; channels 3, 5 ... 15 move to the second sixteen, past
// 25, which FluidSynth counts as a drum channel too.
constexpr int kGroups = 2;
constexpr int kFluidChannels = 32;
constexpr std::array<int, kChannels> kFluidChannel = {0,  1, 17, 3,  19, 5,  21, 7,
                                                      23, 9, 27, 11, 29, 13, 31, 15};
static_assert([] {
  for (int c = 0; c < kChannels; ++c) {
    const int f = kFluidChannel[static_cast<std::size_t>(c)];
    if (f >= kFluidChannels || (f % 16 == 9 && c != 9) || (f % kGroups == 0) != (c == 0)) return false;
    for (int d = 0; d < c; ++d) {
      if (kFluidChannel[static_cast<std::size_t>(d)] == f) return false;
    }
  }
  return true;
}());

int FluidChannel(int channel) { return kFluidChannel[static_cast<std::size_t>(channel & 0x0F)]; }

// Part 1's reverb and chorus levels. FluidSynth's default modulators turn each into a send of
// up to 200 thousandths of the voice at 127, taken before the voice is panned; the effect's
// output, already panned, is taken back to that measure with the centre pan's 1/sqrt(2).
constexpr std::array<int, 2> kSendControllers = {cc::kReverbSend, cc::kChorusSend};
constexpr float kSendAtFullLevel = 0.2f;
constexpr float kUnpanned = 0.70710678f;
constexpr const char* kInsertionName = "insertion";
// The plugin's ports on FluidSynth's buffers: part 1's output group, the reverb's and the
// chorus' inputs, each one buffer in and out.
constexpr std::array<std::pair<InsertionPort, const char*>, 8> kInsertionLinks = {{
    {kLeftIn, "Main:L1"}, {kLeftOut, "Main:L1"},
    {kRightIn, "Main:R1"}, {kRightOut, "Main:R1"},
    {kReverbIn, "Reverb:Send"}, {kReverbOut, "Reverb:Send"},
    {kChorusIn, "Chorus:Send"}, {kChorusOut, "Chorus:Send"},
}};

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
    {cc::kResonance, GEN_FILTERQ, 240.0},             // up to 24 dB
    {cc::kReleaseTime, GEN_VOLENVRELEASE, 2400.0},    // a quarter to four times
    {cc::kAttackTime, GEN_VOLENVATTACK, 6000.0},      // from a click to a slow swell
    {cc::kCutoff, GEN_FILTERFC, 4800.0},              // four octaves either way
    {cc::kDecayTime, GEN_VOLENVDECAY, 2400.0},
    {cc::kVibratoRate, GEN_VIBLFOFREQ, 1200.0},       // an octave either way
    {cc::kVibratoDepth, GEN_VIBLFOTOPITCH, 100.0, true},  // up to 100 cents
    {cc::kVibratoDelay, GEN_VIBLFODELAY, 12000.0},    // up to about a second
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

// Beside the library or program this code is part of: the synthesizer's module once
// installed, or the program that has the engine built in.
std::filesystem::path PluginBesideThisCode() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&PluginBesideThisCode), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  return std::filesystem::path(info.dli_fname).parent_path() / kInsertionLibrary;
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
  // FluidSynth takes a GS data set only when it is addressed to its device id.
  fluid_settings_setint(s, "synth.device-id", kGsDeviceId);
  fluid_settings_setint(s, "synth.lock-memory", 0);
  fluid_settings_setint(s, "synth.dynamic-sample-loading", options.dynamicSampleLoading ? 1 : 0);
  fluid_settings_setnum(s, "synth.sample-rate", options.sampleRate);
  fluid_settings_setint(s, "synth.reverb.active", options.effects ? 1 : 0);
  fluid_settings_setint(s, "synth.chorus.active", options.effects ? 1 : 0);
  fluid_settings_setint(s, "synth.ladspa.active", 1);
  made->effects_ = options.effects;
  made->level_ = std::make_unique<OutputLevel>(options.sampleRate);
  fluid_settings_setstr(s, "synth.midi-bank-select", "gs");
  fluid_settings_setint(s, "synth.midi-channels", kFluidChannels);
  fluid_settings_setint(s, "synth.audio-groups", kGroups);
  fluid_settings_setint(s, "synth.audio-channels", kGroups);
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
  const std::filesystem::path plugin =
      options.insertionPlugin.empty() ? PluginBesideThisCode() : options.insertionPlugin;
  switch (made->ConnectInsertion(plugin)) {
    case InsertionLink::Connected: made->insertionConnected_ = true; break;
    case InsertionLink::NotLoaded:
      std::fprintf(stderr, "Tonewell: the insertion effects need %s (not loaded); part 1 plays dry\n",
                   plugin.c_str());
      break;
    case InsertionLink::Foreign:
      std::fprintf(stderr,
                   "Tonewell: %s is not the insertion plugin of this Tonewell (hook version %u); "
                   "part 1 plays dry\n",
                   plugin.c_str(), static_cast<unsigned>(kInsertionHookVersion));
      break;
  }
  made->ReadPartOneSends();
  engine = std::move(made);
  return MmResult::NoError;
}

SynthEngine::InsertionLink SynthEngine::ConnectInsertion(const std::filesystem::path& plugin) {
  fluid_ladspa_fx_t* fx = fluid_synth_get_ladspa_fx(synth_);
  if (fx == nullptr || plugin.empty() ||
      fluid_ladspa_add_effect(fx, kInsertionName, plugin.c_str(), kInsertionPluginLabel) != FLUID_OK) {
    return InsertionLink::NotLoaded;
  }
  // The library FluidSynth has just loaded: another file of the same name and label has no
  // registration of this hook's version, and is never run.
  pluginLibrary_ = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (pluginLibrary_ == nullptr) return InsertionLink::NotLoaded;
  const auto registerHook =
      reinterpret_cast<RegisterInsertionHook>(::dlsym(pluginLibrary_, kRegisterInsertionHook));
  unregisterHook_ =
      reinterpret_cast<UnregisterInsertionHook>(::dlsym(pluginLibrary_, kUnregisterInsertionHook));
  if (registerHook == nullptr || unregisterHook_ == nullptr) return InsertionLink::Foreign;
  hookKey_ = registerHook(kInsertionHookVersion, &hook_);
  if (hookKey_ == kInsertionHookRefused) return InsertionLink::Foreign;
  if (hookKey_ <= 0) return InsertionLink::NotLoaded;
  for (const auto& [port, buffer] : kInsertionLinks) {
    if (fluid_ladspa_effect_link(fx, kInsertionName, kInsertionPortNames[port], buffer) != FLUID_OK) {
      return InsertionLink::NotLoaded;
    }
  }
  if (fluid_ladspa_effect_set_control(fx, kInsertionName, kInsertionPortNames[kHookKey],
                                      static_cast<float>(hookKey_)) != FLUID_OK) {
    return InsertionLink::NotLoaded;
  }
  // Checked now, run only while part 1 is in an effect (EngageInsertion).
  return fluid_ladspa_check(fx, nullptr, 0) == FLUID_OK ? InsertionLink::Connected
                                                        : InsertionLink::NotLoaded;
}

void SynthEngine::DisconnectInsertion() {
  if (hookKey_ > 0) unregisterHook_(hookKey_);
  hookKey_ = 0;
  if (pluginLibrary_ != nullptr) ::dlclose(pluginLibrary_);
  pluginLibrary_ = nullptr;
}

SynthEngine::~SynthEngine() {
  DisconnectInsertion();
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void SynthEngine::ShortMessage(std::uint32_t packed) {
  const auto [status, first, second] = UnpackShort(packed);
  const int channel = FluidChannel(status);
  const int data1 = first & 0x7F;
  const int data2 = second & 0x7F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: ControlChange(status & 0x0F, data1, data2); break;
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
  int handled = 0;
  fluid_synth_sysex(synth_, reinterpret_cast<const char*>(inner.data()),
                    static_cast<int>(inner.size()), nullptr, nullptr, &handled, 0);
  // FluidSynth resets on the GS reset but takes no GS scale tuning: that is done here.
  const auto set = ParseGsDataSet(message, kGsDeviceId);
  if (!set) return;
  const auto rhythm = RhythmPartOf(*set);
  if (rhythm && handled != 0) {
    // FluidSynth has made the part's own channel number a drum or melodic channel, which is
    // not the one the part plays on here.
    const int channel = FluidChannel(rhythm->channel);
    fluid_synth_set_channel_type(synth_, channel, rhythm->drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    fluid_synth_program_change(synth_, channel, 0);
  } else if (set->address == kGsResetAddress) {
    ClearScaleTunings();
    effect_->Reset();
    // FluidSynth has set the part's levels back to its own defaults.
    ReadPartOneSends();
  } else if (const auto tuning = ScaleTuningOf(*set)) {
    ApplyScaleTuning(tuning->channel, tuning->first, tuning->values);
  } else if (const auto type = EfxTypeOf(*set)) {
    effect_->SetType(*type);
  } else if (const auto assigned = PartOneEfxAssignOf(*set)) {
    effect_->SetPartOneAssigned(*assigned);
  }
  EngageInsertion();
}

void SynthEngine::ControlChange(int channel, int controller, int value) {
  fluid_synth_cc(synth_, FluidChannel(channel), controller, value);
  if (channel != 0) return;
  const auto send = std::find(kSendControllers.begin(), kSendControllers.end(), controller);
  if (send != kSendControllers.end()) {
    partOneSends_[static_cast<std::size_t>(send - kSendControllers.begin())].store(value);
  } else if (controller == cc::kResetAllControllers && insertionRunning_) {
    // FluidSynth clears the part's generator offsets with its controllers.
    HoldPartOneSends(true);
  }
}

void SynthEngine::ReadPartOneSends() {
  for (std::size_t i = 0; i < kSendControllers.size(); ++i) {
    int level = 0;
    fluid_synth_get_cc(synth_, 0, kSendControllers[i], &level);
    partOneSends_[i].store(level);
  }
}

void SynthEngine::EngageInsertion() {
  const bool engage = insertionConnected_ && effect_->Engaged();
  if (engage == insertionRunning_) return;
  // FluidSynth converts every buffer its LADSPA plugins use on each block, so the plugin runs
  // only while there is an effect to run: a dry part 1 costs what it did without it.
  fluid_ladspa_fx_t* fx = fluid_synth_get_ladspa_fx(synth_);
  if ((engage ? fluid_ladspa_activate(fx) : fluid_ladspa_deactivate(fx)) != FLUID_OK) return;
  insertionRunning_ = engage;
  HoldPartOneSends(engage);
}

void SynthEngine::HoldPartOneSends(bool hold) {
  // An offset of a whole send below anything a tone or a controller can add: the voices' own
  // sends, which the soundfont may set as well as the controllers, come to nothing.
  for (const fluid_gen_type send : {GEN_REVERBSEND, GEN_CHORUSSEND}) {
    fluid_synth_set_gen(synth_, 0, send, hold ? -1000.0f : 0.0f);
  }
}

void SynthEngine::RunInsertion(void* context, float* left, float* right, float* reverb,
                               float* chorus, std::uint32_t frames) {
  auto& engine = *static_cast<SynthEngine*>(context);
  InsertionEffect& effect = *engine.effect_;
  if (!effect.Engaged()) return;
  const float toReverb = kSendAtFullLevel * static_cast<float>(engine.partOneSends_[0].load()) / 127.0f;
  const float toChorus = kSendAtFullLevel * static_cast<float>(engine.partOneSends_[1].load()) / 127.0f;
  for (std::uint32_t done = 0; done < frames;) {
    const std::uint32_t piece = std::min(frames - done, InsertionEffect::kMaxFrames);
    float* l = left + done;
    float* r = right + done;
    std::copy_n(l, piece, effect.left());
    std::copy_n(r, piece, effect.right());
    effect.Process(piece);
    std::copy_n(effect.left(), piece, l);
    std::copy_n(effect.right(), piece, r);
    for (std::uint32_t i = 0; i < piece; ++i) {
      const float unpanned = kUnpanned * (l[i] + r[i]);
      reverb[done + i] += toReverb * unpanned;
      chorus[done + i] += toChorus * unpanned;
    }
    done += piece;
  }
}

void SynthEngine::ApplyScaleTuning(int channel, int first, std::span<const std::uint8_t> values) {
  auto& cents = tuning_[static_cast<std::size_t>(channel)];
  for (std::size_t i = 0; i < values.size(); ++i) {
    cents[static_cast<std::size_t>(first) + i] = static_cast<double>(values[i]) - 64.0;
  }
  // One tuning per channel, kept in tuning bank 0 under the channel's number.
  fluid_synth_activate_octave_tuning(synth_, 0, channel, "GS scale tuning", cents.data(), 1);
  fluid_synth_activate_tuning(synth_, FluidChannel(channel), 0, channel, 1);
}

void SynthEngine::ClearScaleTunings() {
  for (int channel = 0; channel < kChannels; ++channel) {
    tuning_[static_cast<std::size_t>(channel)].fill(0.0);
    fluid_synth_deactivate_tuning(synth_, FluidChannel(channel), 1);
  }
}

void SynthEngine::SilenceAll() { fluid_synth_all_sounds_off(synth_, -1); }

void SynthEngine::Render(std::span<float> left, std::span<float> right) {
  lastRender_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                    std::memory_order_relaxed);
  const FlushDenormals flush;
  const std::size_t frames = std::min(left.size(), right.size());
  std::fill_n(left.data(), frames, 0.0f);
  std::fill_n(right.data(), frames, 0.0f);
  // Both groups, part 1's with its effect already in, mixed straight into the output.
  std::array<float*, 2 * kGroups> groups = {left.data(), right.data(), left.data(), right.data()};
  // Reverb, then chorus, each a stereo pair, mixed into the output. Without them the buffers
  // that would feed them hold the bare sends, which are not to be heard.
  std::array<float*, 4> effects = {left.data(), right.data(), left.data(), right.data()};
  fluid_synth_process(synth_, static_cast<int>(frames), effects_ ? static_cast<int>(effects.size()) : 0,
                      effects.data(), static_cast<int>(groups.size()), groups.data());
  level_->Process(left.first(frames), right.first(frames));
}

}  // namespace tonewell
