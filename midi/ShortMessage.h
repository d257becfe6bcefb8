#pragma once

#include <array>
#include <cstddef>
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

// Bytes of a short message on the wire, by its status byte.
constexpr std::size_t ShortLength(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0: return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
    default: return 3;
  }
}

// The messages that set the module up for a note: the twelve controllers, both bank
// selects and the program change, in the order they go out.
using NoteSettings = std::array<ShortMessage, 15>;

// The channels notes go to, counted from 0: MIDI channel 1, and channel 10, a GS module's
// rhythm part, in drum mode.
inline constexpr int kMelodicChannel = 0;
inline constexpr int kRhythmChannel = 9;

inline constexpr int kControlChange = 0xB0;
inline constexpr int kProgramChange = 0xC0;
inline constexpr int kNoteOn = 0x90;
inline constexpr int kNoteOff = 0x80;
inline constexpr int kPitchBend = 0xE0;

}  // namespace tonewell
