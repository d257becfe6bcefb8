#include "synth/InsertionEffect.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "midi/GsDataSet.h"

namespace tonewell {
namespace {

using PortValue = Lv2Plugin::PortValue;

constexpr const char* kAmp = "http://plugin.org.uk/swh-plugins/amp";
constexpr const char* kOverdrive = "http://plugin.org.uk/swh-plugins/foverdrive";
constexpr const char* kCompressor = "http://plugin.org.uk/swh-plugins/sc1";
// SWH's lfoPhaser costs a tenth of fomp's cs_phaser1_lfo per period for notches as clear.
constexpr const char* kPhaser = "http://plugin.org.uk/swh-plugins/lfoPhaser";

struct Stage {
  const char* uri;
  std::initializer_list<PortValue> values;
};

struct EffectType {
  std::uint16_t type;
  std::initializer_list<Stage> stages;
  float dryMix = 0.0f;  // how much of the dry sound stays beside the chain's output
  // Mono: the part's two sides summed, processed once and sent to both sides, which halves
  // the plugins' cost; the dry sound mixed in keeps its two sides.
  bool mono = false;
};

// FluidSynth's tones stand some 20 to 30 dB below full scale, so the distortion and the
// compressor get gain in front to reach the range where they act, and the distortion a cut
// behind to come back to the dry tone's loudness.
const EffectType kTypes[] = {
    {kEfxDistortion,  // hard overdrive of a tone driven well past clipping
     {{kAmp, {{"gain", 30.0f}}}, {kOverdrive, {{"drive", 3.0f}}}, {kAmp, {{"gain", -18.0f}}}},
     0.0f,
     true},
    {kEfxCompressor,  // quick attack, high ratio, soft notes raised towards loud ones
     {{kAmp, {{"gain", 18.0f}}},
      {kCompressor,
       {{"attack", 5.0f}, {"release", 100.0f}, {"threshold", -30.0f}, {"ratio", 10.0f},
        {"knee", 3.0f}, {"makeup_gain", 0.0f}}}},
     0.0f,
     true},
    {kEfxPhaser,  // all-pass sections swept by a slow LFO, with feedback; the notches come
                  // from the mix with the dry sound, whose two sides stay apart
     {{kPhaser, {{"lfo_rate", 0.8f}, {"lfo_depth", 1.0f}, {"fb", 0.7f}, {"spread", 1.0f}}}},
     0.5f,
     true},
};

// Appends the stage's plugin to `chain`, once for each of `channels` when it is a mono
// plugin. False when the plugin cannot be had or has more channels than the chain.
bool AddStage(InsertionEffect::Plugins& chain, const Lv2World& world, const Stage& stage,
              double sampleRate, std::span<float* const> channels) {
  const std::span<const PortValue> values(stage.values.begin(), stage.values.size());
  for (std::size_t side = 0; side < channels.size();) {
    auto plugin = Lv2Plugin::Create(world, stage.uri, sampleRate, values);
    if (plugin == nullptr || plugin->AudioChannels() > channels.size() - side) return false;
    plugin->ConnectInPlace(channels.subspan(side));
    side += plugin->AudioChannels();
    chain.push_back(std::move(plugin));
  }
  return true;
}

int ChainOf(std::uint16_t type) {
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    if (kTypes[i].type == type) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

InsertionEffect::InsertionEffect(double sampleRate) {
  float* const channels[] = {left(), right()};
  for (const EffectType& type : kTypes) {
    Chain chain{{}, type.dryMix, type.mono};
    const std::span<float* const> wired = std::span(channels).first(type.mono ? 1 : 2);
    for (const Stage& stage : type.stages) {
      if (!AddStage(chain.plugins, world_, stage, sampleRate, wired)) {
        chain.plugins.clear();
        break;
      }
    }
    chains_.push_back(std::move(chain));
  }
}

bool InsertionEffect::Complete() const {
  return std::all_of(chains_.begin(), chains_.end(),
                     [](const Chain& chain) { return !chain.plugins.empty(); });
}

InsertionEffect::~InsertionEffect() = default;

void InsertionEffect::SetType(std::uint16_t type) { chosen_.store(ChainOf(type)); }

void InsertionEffect::SetPartOneAssigned(bool assigned) { assigned_.store(assigned); }

void InsertionEffect::Reset() {
  assigned_.store(false);
  chosen_.store(-1);
}

bool InsertionEffect::Engaged() const {
  const int chosen = chosen_.load();
  return assigned_.load() && chosen >= 0 &&
         !chains_[static_cast<std::size_t>(chosen)].plugins.empty();
}

void InsertionEffect::Process(std::uint32_t frames) {
  // The type may have changed since Engaged: whatever chain stands now is run, none leaves
  // part 1 dry for this period.
  const int chosen = chosen_.load();
  if (chosen < 0) return;
  const Chain& chain = chains_[static_cast<std::size_t>(chosen)];
  if (chain.dryMix > 0.0f) {
    for (std::size_t side = 0; side < 2; ++side) {
      std::copy_n(buffers_[side].begin(), frames, dry_[side].begin());
    }
  }
  if (chain.mono) {
    for (std::uint32_t i = 0; i < frames; ++i) {
      buffers_[0][i] = 0.5f * (buffers_[0][i] + buffers_[1][i]);
    }
  }
  for (const auto& plugin : chain.plugins) plugin->Run(frames);
  if (chain.mono) std::copy_n(buffers_[0].begin(), frames, buffers_[1].begin());
  if (chain.dryMix > 0.0f) {
    const float wet = 1.0f - chain.dryMix;
    for (std::size_t side = 0; side < 2; ++side) {
      for (std::uint32_t i = 0; i < frames; ++i) {
        buffers_[side][i] = wet * buffers_[side][i] + chain.dryMix * dry_[side][i];
      }
    }
  }
}

}  // namespace tonewell
