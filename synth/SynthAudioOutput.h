#pragma once

#include <chrono>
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
  // Whether the output went silent under the synthesizer: a JACK server that stopped asks for
  // no period for kStoppedAfter while FluidSynth's driver only logs the loss. The other audio
  // systems' drivers wait for their server themselves.
  static constexpr std::chrono::seconds kStoppedAfter{1};
  bool Stopped() const;
  ~SynthAudioOutput();
  SynthAudioOutput(const SynthAudioOutput&) = delete;
  SynthAudioOutput& operator=(const SynthAudioOutput&) = delete;

 private:
  SynthAudioOutput(fluid_audio_driver_t* driver, const SynthEngine& engine, bool jack)
      : driver_(driver), engine_(engine), jack_(jack), opened_(std::chrono::steady_clock::now()) {}
  fluid_audio_driver_t* driver_;
  const SynthEngine& engine_;
  bool jack_;
  std::chrono::steady_clock::time_point opened_;
};

}  // namespace tonewell
