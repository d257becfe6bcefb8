/*
 * Plays MIDI messages into a synthesizer engine held in memory and measures the sound that comes
 * out. Short, Exclusive and Select change the engine's state, and the render methods then draw the
 * next stretch of sound from it, so the order of calls shapes the result. The measuring functions
 * keep no state: those that look at frequencies share Magnitude under a HannWindow as long as the
 * samples, the others work on the samples directly.
 */
#include "OfflineSynth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "synth/Soundfonts.h"

namespace tonewell::testing {

OfflineSynth::OfflineSynth(bool reverbAndChorus, std::filesystem::path insertionPlugin) {
  SynthEngineOptions options;
  options.soundfonts = FindSoundfonts("");
  options.effects = reverbAndChorus;
  options.insertionPlugin = std::move(insertionPlugin);
  options.sampleRate = kRate;
  // Any result but NoError throws, as the other methods use engine_ without checking it.
  if (SynthEngine::Create(options, engine_) != MmResult::NoError) {
    throw std::runtime_error("the built-in synthesizer could not be made: no soundfont?");
  }
}

void OfflineSynth::Short(int status, int data1, int data2) {
  // Status goes in the lowest byte: 0x90, 60, 100 becomes 0x643C90. Nothing is masked, so a value
  // above 255 would spill into the next byte.
  engine_->ShortMessage(static_cast<std::uint32_t>(status | (data1 << 8) | (data2 << 16)));
}

void OfflineSynth::Exclusive(std::span<const std::uint8_t> message) { engine_->Exclusive(message); }

void OfflineSynth::Select(int channel, int bank, int program) {
  // The bank goes first: in MIDI a bank select takes effect only with the program change after it.
  Short(0xB0 | channel, 0, bank);
  Short(0xC0 | channel, program - 1);
}

OfflineSynth::Stereo OfflineSynth::RenderStereo(double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  Stereo sound{std::vector<float>(frames), std::vector<float>(frames)};
  engine_->Render(sound.left, sound.right);
  return sound;
}

std::vector<float> OfflineSynth::Render(double seconds) {
  const Stereo sound = RenderStereo(seconds);
  std::vector<float> mixed(sound.left.size());
  // The mean of both sides cannot exceed the louder one; a sound on one side only comes out at
  // half its level.
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = 0.5f * (sound.left[i] + sound.right[i]);
  return mixed;
}

double PeakDbfs(const OfflineSynth::Stereo& sound) {
  float peak = 0.0f;
  for (const std::vector<float>* side : {&sound.left, &sound.right}) {
    for (const float sample : *side) peak = std::max(peak, std::abs(sample));
  }
  return Decibels(peak);
}

namespace {

// One term of a Fourier transform, at any frequency rather than only at whole bins. The sum is not
// divided by the length, so only results from equally long samples compare.
double Magnitude(std::span<const float> samples, const std::vector<double>& window, double hz,
                 double rate) {
  const double step = 2.0 * std::numbers::pi * hz / rate;
  std::complex<double> sum{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += window[i] * samples[i] * std::polar(1.0, -step * static_cast<double>(i));
  }
  return std::abs(sum);
}

std::vector<double> HannWindow(std::size_t n) {
  std::vector<double> window(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Needs n of at least 2: for 1 this divides 0 by 0.
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                     static_cast<double>(n - 1));
  }
  return window;
}

}  // namespace

double PitchHz(std::span<const float> samples, double nearHz, double rate) {
  const std::vector<double> window = HannWindow(samples.size());
  // A scan in one-cent steps, then a parabola through the best step and its neighbours.
  constexpr int kSpan = 100;
  auto hzAt = [&](double cents) { return nearHz * std::pow(2.0, cents / 1200.0); };
  std::vector<double> mags;
  // Index i stands for i - 100 cents, 201 values in all.
  for (int c = -kSpan; c <= kSpan; ++c) mags.push_back(Magnitude(samples, window, hzAt(c), rate));
  std::size_t best = 1;
  // The two ends are left out so that best has a neighbour on each side. In silence best stays 1,
  // which gives 99 cents below nearHz.
  for (std::size_t i = 1; i + 1 < mags.size(); ++i) {
    if (mags[i] > mags[best]) best = i;
  }
  const double a = mags[best - 1], b = mags[best], c = mags[best + 1];
  const double denominator = a - 2.0 * b + c;
  // The parabola's top, in steps from best: magnitudes 1, 3, 2 give 0.5 * (1 - 2) / -3, about 0.17
  // cents upwards.
  const double offset = denominator == 0.0 ? 0.0 : 0.5 * (a - c) / denominator;
  return hzAt(static_cast<double>(best) - kSpan + offset);
}

std::vector<double> HarmonicLevels(std::span<const float> samples, double fundamentalHz, int count,
                                   double rate) {
  const std::vector<double> window = HannWindow(samples.size());
  std::vector<double> levels;
  for (int k = 1; k <= count; ++k) {
    levels.push_back(Magnitude(samples, window, k * fundamentalHz, rate));
  }
  return levels;
}

double HarmonicDistortion(std::span<const float> samples, double fundamentalHz) {
  const std::vector<double> levels = HarmonicLevels(samples, fundamentalHz, 10);
  double overtones = 0.0;
  for (std::size_t k = 1; k < levels.size(); ++k) overtones += levels[k] * levels[k];
  // The ratio cancels Magnitude's dependence on length; the fundamental must be present, as it is
  // the divisor.
  return std::sqrt(overtones) / levels[0];
}

double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

double CentsBetween(double hz, double referenceHz) { return 1200.0 * std::log2(hz / referenceHz); }

double EqualTemperedHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Rms(std::span<const float> samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double Brightness(std::span<const float> samples) {
  std::vector<float> change;
  for (std::size_t i = 1; i < samples.size(); ++i) change.push_back(samples[i] - samples[i - 1]);
  // Differences grow with frequency, so a 2 kHz sine scores about twice a 1 kHz one at the same
  // level. Silence would divide 0 by 0.
  return Rms(change) / Rms(samples);
}

std::vector<double> OctaveBandLevels(std::span<const float> samples, double rate) {
  constexpr int kBands = 10;
  constexpr int kStepsPerBand = 12;
  constexpr double kLowestHz = 31.25;
  const std::vector<double> window = HannWindow(samples.size());
  std::vector<double> levels;
  for (int band = 0; band < kBands; ++band) {
    double energy = 0.0;
    for (int step = 0; step < kStepsPerBand; ++step) {
      // Samples the middle of each twelfth of an octave: band 0 runs from about 32.2 to 60.7 Hz.
      const double hz = kLowestHz * std::pow(2.0, band + (step + 0.5) / kStepsPerBand);
      const double magnitude = Magnitude(samples, window, hz, rate);
      energy += magnitude * magnitude;
    }
    // A floor far below anything heard keeps a silent band finite.
    levels.push_back(10.0 * std::log10(energy / kStepsPerBand + 1e-12));
  }
  return levels;
}

// Give both sounds the same length, as band levels rise with it. One band of ten differing by 10
// dB gives about 3.2.
double SpectralDistance(std::span<const float> a, std::span<const float> b) {
  const std::vector<double> first = OctaveBandLevels(a);
  const std::vector<double> second = OctaveBandLevels(b);
  double sum = 0.0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    sum += (first[i] - second[i]) * (first[i] - second[i]);
  }
  return std::sqrt(sum / static_cast<double>(first.size()));
}

}  // namespace tonewell::testing
