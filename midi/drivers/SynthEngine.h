#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "midi/MmResult.h"

// FluidSynth's own declarations, so that its header stays out of the users of this one.
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace tonewell {

struct SynthEngineOptions {
  std::vector<std::string> soundfonts;  // bottom first; the last one is searched first
  // Loads a tone's samples only when a program change picks it: a fraction of the memory
  // and of the start-up time, paid for with a short load on the first use of each tone.
  bool dynamicSampleLoading = true;
  bool effects = true;  // reverb and chorus
  double sampleRate = 48000.0;
};

// The GS sound engine of the built-in synthesizer: FluidSynth with the soundfonts loaded,
// taking the messages a GS module takes. It renders on request and knows nothing of audio
// output, so that it can be heard through a driver or rendered offline.
class SynthEngine {
 public:
  // NotEnabled when no soundfont is given or one of them cannot be loaded, NoMemory when
  // FluidSynth cannot be set up at all; `engine` stays empty then.
  static MmResult Create(const SynthEngineOptions& options, std::unique_ptr<SynthEngine>& engine);
  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  void ShortMessage(std::uint32_t packed);
  // A whole exclusive message, F0 to F7.
  void Exclusive(std::span<const std::uint8_t> message);
  // Every voice of every channel stops at once.
  void SilenceAll();
  void Render(std::span<float> left, std::span<float> right);

  fluid_settings_t* settings() const { return settings_; }
  fluid_synth_t* synth() const { return synth_; }

 private:
  SynthEngine() = default;
  void ApplyScaleTuning(int channel, int first, std::span<const std::uint8_t> values);
  void ClearScaleTunings();

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  // Cents from equal temperament per channel and pitch class, as the last data sets left them.
  std::array<std::array<double, 12>, 16> tuning_{};
};

}  // namespace tonewell
