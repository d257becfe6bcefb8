#pragma once

#include <span>

namespace tonewell {

// The level the built-in synthesizer goes out at. FluidSynth's own mix is quiet (a piano note
// at velocity 100 peaks near -27 dBFS, so that sixteen loud notes with reverb and chorus stay
// below full scale); it is raised here to the loudness of a sound module, a piano note at
// velocity 100 peaking near -12 dBFS, and whatever would then reach full scale, a loud chord,
// is held just below it by a peak limiter instead of clipping.
class OutputLevel {
 public:
  // FluidSynth's mix is raised by this much.
  static constexpr float kGain = 5.6f;  // +15 dB
  // Where the limiter holds the peaks: -1 dBFS.
  static constexpr float kCeiling = 0.891f;

  explicit OutputLevel(double sampleRate);

  // Raises and limits both sides in place, linked, so that the stereo image stays. Allocates
  // nothing: it runs on the audio thread.
  void Process(std::span<float> left, std::span<float> right);

 private:
  // Per sample, how much of its hold the limiter keeps once the peaks are below the ceiling
  // again.
  float keep_;
  // How far the limiter holds the gain below 1 now: 0 when it holds nothing back.
  float held_ = 0.0f;
};

}  // namespace tonewell
