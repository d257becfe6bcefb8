#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tonewell {

// Roland's checksum of a GS data set: address, data and checksum add up to a multiple of
// 128, and the checksum is 0 (never 128) when address and data already do.
constexpr std::uint8_t RolandChecksum(std::span<const std::uint8_t> addressAndData) {
  unsigned sum = 0;
  for (std::uint8_t b : addressAndData) sum += b;
  const unsigned r = sum % 128;
  return static_cast<std::uint8_t>(r == 0 ? 0 : 128 - r);
}

inline constexpr std::array<std::uint8_t, 11> kGsReset = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                                          0x00, 0x7F, 0x00, 0x41, 0xF7};

// Scale tuning of part 1: F0 41 10 42 12, address 40 11 40, twelve values C to B, checksum, F7.
inline constexpr std::size_t kScaleTuningSize = 22;
using ScaleTuning = std::array<std::uint8_t, kScaleTuningSize>;
using TuningValues = std::array<std::uint8_t, 12>;

// Builds the whole message for twelve scale-tuning values (64 = equal temperament, one step
// per cent) with its checksum.
constexpr ScaleTuning BuildScaleTuning(const TuningValues& values) {
  ScaleTuning m{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x11, 0x40};
  for (std::size_t i = 0; i < values.size(); ++i) m[8 + i] = values[i];
  m[20] = RolandChecksum(std::span<const std::uint8_t>(m).subspan(5, 15));
  m[21] = 0xF7;
  return m;
}

inline constexpr TuningValues kEqualTemperament = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};

}  // namespace tonewell
