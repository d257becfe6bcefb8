#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "midi/MmResult.h"
#include "midi/SoundingTones.h"
#include "synth/OutputLevel.h"
#include "synth/InsertionEffect.h"
#include "synth/InsertionHook.h"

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
  // The plugin through which FluidSynth runs part 1's insertion effect; empty for the one
  // beside the library or program the engine is part of.
  std::filesystem::path insertionPlugin;
};

// The GS sound engine of the built-in synthesizer: FluidSynth with the soundfonts loaded,
// taking the messages a GS module takes. It renders on request and knows nothing of audio
// output, so that it can be heard through a driver or rendered offline.
//
// Part 1 renders on an output group of its own, the other fifteen parts on a second one, so that
// part 1 can be sent through the insertion effect while the others stay dry. The effect runs inside FluidSynth's mix,
// before its reverb and chorus (InsertionHook.h): while part 1 is in the effect, its voices
// send nothing to them themselves, and the effect's output goes to them instead at the part's
// reverb and chorus levels (controllers 91 and 93), as a GS module sends the effect's output
// on. The levels of the soundfont's own tones are not heard then.
class SynthEngine {
 public:
  // NotEnabled when no soundfont is given or one of them cannot be loaded, NoMemory when
  // FluidSynth cannot be set up at all; `engine` stays empty then.
  [[nodiscard]] static MmResult Create(const SynthEngineOptions& options,
                                       std::unique_ptr<SynthEngine>& engine);
  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  void ShortMessage(std::uint32_t packed);
  // A whole exclusive message, F0 to F7.
  void Exclusive(std::span<const std::uint8_t> message);
  // Every voice of every channel stops at once.
  void SilenceAll();
  // Writes the next frames of sound over both buffers. Allocates nothing and takes no lock of
  // its own: it is the audio thread's work, while the messages come from another thread.
  // Meanwhile the thread flushes subnormal numbers to zero (FlushDenormals).
  void Render(std::span<float> left, std::span<float> right);
  // When Render last began, on the steady clock (its epoch before the first): an audio server
  // that stopped asks for no more periods, and this tells the message thread so.
  std::chrono::steady_clock::time_point LastRender() const {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(lastRender_.load(std::memory_order_relaxed)));
  }

  // What plays for every program and bank on a melodic part, as the soundfonts were loaded.
  const SoundingTones& Sounding() const { return sounding_; }

  fluid_settings_t* settings() const { return settings_; }
  fluid_synth_t* synth() const { return synth_; }

 private:
  SynthEngine() = default;
  void ApplyScaleTuning(int channel, int first, std::span<const std::uint8_t> values);
  void ClearScaleTunings();
  // Anything but Connected leaves part 1 dry.
  enum class InsertionLink { Connected, NotLoaded, Foreign };
  InsertionLink ConnectInsertion(const std::filesystem::path& plugin);
  // The hook given back to the plugin's library, before FluidSynth lets the library go.
  void DisconnectInsertion();
  static void RunInsertion(void* engine, float* left, float* right, float* reverb, float* chorus,
                           std::uint32_t frames);
  void ControlChange(int channel, int controller, int value);
  // Part 1's levels as FluidSynth holds them: at the start, and after its GS reset.
  void ReadPartOneSends();
  // Runs the plugin in FluidSynth's mix while part 1 is in an effect, and meanwhile the part's
  // voices send nothing to reverb and chorus themselves.
  void EngageInsertion();
  void HoldPartOneSends(bool hold);

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::unique_ptr<InsertionEffect> effect_;
  std::unique_ptr<OutputLevel> level_;
  InsertionHook hook_{&SynthEngine::RunInsertion, this};
  // The plugin's library as FluidSynth loaded it, held open while the hook is registered.
  void* pluginLibrary_ = nullptr;
  UnregisterInsertionHook unregisterHook_ = nullptr;
  int hookKey_ = 0;
  bool insertionConnected_ = false;
  bool effects_ = true;
  // Part 1's reverb and chorus levels (controllers 91 and 93) as last sent, for the render
  // thread, and whether the plugin runs (and the part's voices send nothing themselves) now.
  std::array<std::atomic<int>, 2> partOneSends_{};
  bool insertionRunning_ = false;
  SoundingTones sounding_;
  std::atomic<std::chrono::steady_clock::rep> lastRender_{0};
  // Cents from equal temperament per channel and pitch class, as the last data sets left them.
  std::array<std::array<double, 12>, 16> tuning_{};
};

}  // namespace tonewell
