#include "synth/OutputLevel.h"

#include <algorithm>
#include <cmath>

namespace tonewell {
namespace {

// The limiter lets go over about a tenth of a second, slow enough not to pump on a chord's
// peaks, quick enough to give the next note its level back.
constexpr double kReleaseSeconds = 0.1;

}  // namespace

OutputLevel::OutputLevel(double sampleRate)
    : release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {}

void OutputLevel::Process(std::span<float> left, std::span<float> right) {
  const std::size_t frames = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < frames; ++i) {
    const float l = left[i] * kGain;
    const float r = right[i] * kGain;
    const float peak = std::max(std::abs(l), std::abs(r));
    // The gain goes back towards 1, but never so far that this sample passes the ceiling:
    // a rise is caught on the sample it comes in.
    float gain = reduction_ + (1.0f - reduction_) * release_;
    if (peak * gain > kCeiling) gain = kCeiling / peak;
    reduction_ = gain;
    left[i] = l * gain;
    right[i] = r * gain;
  }
}

}  // namespace tonewell
