#pragma once

#include <memory>

#include "midi/MmResult.h"
#include "synth/SynthEngine.h"

typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace tonewell {

// The sound of a SynthEngine on the machine's audio output, through FluidSynth's own drivers
// as far as it was built with them: PipeWire, then PulseAudio, then ALSA, then a running JACK
// server.
class SynthAudioOutput {
 public:
  // The buffer asked of the audio system: kPeriods periods of kPeriodFrames frames, so that a
  // note is heard within a few milliseconds where the audio server allows it.
  static constexpr int kPeriodFrames = 128;
  static constexpr int kPeriods = 3;
  static double BufferMilliseconds(double sampleRate) {
    return 1000.0 * kPeriodFrames * kPeriods / sampleRate;
  }

  // What FluidSynth's audio driver calls for every period: the engine rendered into the first
  // two of `out` (left and right), which the driver has cleared.
  static int RenderPeriod(void* engine, int frames, int nfx, float* fx[], int nout, float* out[]);

  // NoDriver when none of the audio drivers can be opened; `output` stays empty then.
  [[nodiscard]] static MmResult Start(SynthEngine& engine,
                                      std::unique_ptr<SynthAudioOutput>& output);
  ~SynthAudioOutput();
  SynthAudioOutput(const SynthAudioOutput&) = delete;
  SynthAudioOutput& operator=(const SynthAudioOutput&) = delete;

 private:
  explicit SynthAudioOutput(fluid_audio_driver_t* driver) : driver_(driver) {}
  fluid_audio_driver_t* driver_;
};

}  // namespace tonewell
