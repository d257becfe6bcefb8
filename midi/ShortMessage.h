#pragma once

#include <array>
#include <cstdint>

namespace tonewell {

// Status byte in bits 0-7, first data byte in bits 8-15, second in bits 16-23. The callers
// keep data bytes within 0-127, so the bytes are added into place rather than masked.
constexpr std::uint32_t PackShort(int status, int data1, int data2) {
  return static_cast<std::uint32_t>(status + (data1 << 8) + (data2 << 16));
}

// One short message before packing: the status byte and its two data bytes.
struct ShortMessage {
  int status = 0;
  int data1 = 0;
  int data2 = 0;
  friend bool operator==(const ShortMessage&, const ShortMessage&) = default;
};

// The three bytes of a packed short message in wire order: status, first and second data byte.
constexpr std::array<std::uint8_t, 3> UnpackShort(std::uint32_t message) {
  return {static_cast<std::uint8_t>(message & 0xFF),
          static_cast<std::uint8_t>((message >> 8) & 0xFF),
          static_cast<std::uint8_t>((message >> 16) & 0xFF)};
}

inline constexpr int kControlChange = 0xB0;
inline constexpr int kProgramChange = 0xC0;
inline constexpr int kNoteOn = 0x90;
inline constexpr int kNoteOff = 0x80;
inline constexpr int kPitchBend = 0xE0;

}  // namespace tonewell
