#include "synth/OutputLevel.h"

#include <algorithm>
#include <cmath>

namespace tonewell {
namespace {

// The limiter lets go over about a tenth of a second, slow enough not to pump on a chord's
// peaks, quick enough to give the next note its level back.
constexpr double kReleaseSeconds = 0.1;
// A hold below a millionth, 0.00001 dB, is as good as none.
constexpr float kAtRest = 1e-6f;
constexpr std::size_t kStep = 8;

}  // namespace

OutputLevel::OutputLevel(double sampleRate)
    : keep_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {}

void OutputLevel::Process(std::span<float> left, std::span<float> right) {
  const std::size_t frames = std::min(left.size(), right.size());
  // Raised first, in one pass the compiler vectorises. That is all most periods need: the
  // limiter is at rest and no sample reaches the ceiling, so that a period of a single note
  // costs what FluidSynth's own mix costs. (Whether a sample passes the ceiling is gathered
  // as an integer: a float maximum would be taken one sample after the other.)
  int over = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] *= kGain;
    right[i] *= kGain;
    over |= static_cast<int>(std::abs(left[i]) > kCeiling) |
            static_cast<int>(std::abs(right[i]) > kCeiling);
  }
  if (held_ == 0.0f && over == 0) return;
  // Otherwise the hold is set for a step of kStep samples at a time, from the loudest of
  // them: none passes the ceiling, and the hold lets go by the same share each step. Over a
  // release of a tenth of a second a step is too short to hear, and the steps keep each
  // sample from waiting for the one before.
  const float keepStep = std::pow(keep_, static_cast<float>(kStep));
  for (std::size_t done = 0; done < frames; done += kStep) {
    const std::size_t step = std::min(kStep, frames - done);
    float* l = left.data() + done;
    float* r = right.data() + done;
    float peak = 0.0f;
    for (std::size_t i = 0; i < step; ++i) {
      peak = std::max({peak, std::abs(l[i]), std::abs(r[i])});
    }
    held_ = std::max(held_ * keepStep, peak > kCeiling ? 1.0f - kCeiling / peak : 0.0f);
    const float gain = 1.0f - held_;
    for (std::size_t i = 0; i < step; ++i) {
      l[i] *= gain;
      r[i] *= gain;
    }
  }
  // A hold too small to hear is let go of, so that the next periods take the quick way.
  if (held_ < kAtRest) held_ = 0.0f;
}

}  // namespace tonewell
