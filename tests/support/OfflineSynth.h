#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "synth/SynthEngine.h"

namespace tonewell::testing {

// The built-in synthesizer's engine on the system's soundfonts, rendered into memory with no
// audio output; without reverb and chorus unless asked, so that every render can be compared.
class OfflineSynth {
 public:
  static constexpr double kRate = 48000.0;

  // `insertionPlugin`: where the engine finds its insertion-effect plugin, the build's own
  // unless another is named.
  explicit OfflineSynth(bool reverbAndChorus = false,
                        std::filesystem::path insertionPlugin = TONEWELL_INSERTION_PLUGIN);
  // False when the soundfonts are missing; the test then has nothing to listen to.
  bool Loaded() const { return engine_ != nullptr; }

  void Short(int status, int data1, int data2 = 0);
  void Exclusive(std::span<const std::uint8_t> message);
  // Bank select MSB and program change on a channel (0-based), as the note-on sequence
  // sends them; `program` counts from 1.
  void Select(int channel, int bank, int program);
  // The next `seconds` of sound, left and right mixed.
  std::vector<float> Render(double seconds);
  // The next `seconds` of sound, each side as it goes out.
  struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
  };
  Stereo RenderStereo(double seconds);

  SynthEngine& engine() { return *engine_; }

 private:
  std::unique_ptr<SynthEngine> engine_;
};

// The strongest frequency within 100 cents of `nearHz`, from a Hann-windowed spectrum; pass
// the expected fundamental, and harmonics or other notes of a chord further away are ignored.
double PitchHz(std::span<const float> samples, double nearHz, double rate = OfflineSynth::kRate);
double CentsBetween(double hz, double referenceHz);
double EqualTemperedHz(int note);
double Rms(std::span<const float> samples);
// The amplitudes of the first `count` harmonics of `fundamentalHz`, from a Hann-windowed
// spectrum: element 0 is the fundamental.
std::vector<double> HarmonicLevels(std::span<const float> samples, double fundamentalHz, int count,
                                   double rate = OfflineSynth::kRate);
// Total harmonic distortion: the level of harmonics 2 to 10 against the fundamental's.
double HarmonicDistortion(std::span<const float> samples, double fundamentalHz);
double Decibels(double ratio);
// The highest sample of either side, in dB below full scale (0 dBFS is a sample of 1).
double PeakDbfs(const OfflineSynth::Stereo& sound);
// How much of the sound is in its upper partials: the level of the sample-to-sample change
// against the level of the sound.
double Brightness(std::span<const float> samples);
// The sound's spectrum in octave bands from 31.25 Hz to 16 kHz, each band's level in decibels
// from a Hann-windowed spectrum sampled twelve times per octave.
std::vector<double> OctaveBandLevels(std::span<const float> samples,
                                     double rate = OfflineSynth::kRate);
// How far two sounds' spectra lie apart: the root mean square of their octave bands' level
// differences, in decibels; 0 for the same spectrum whatever the phase.
double SpectralDistance(std::span<const float> a, std::span<const float> b);

}  // namespace tonewell::testing
