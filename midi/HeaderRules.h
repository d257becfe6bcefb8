#pragma once

#include <cstdint>
#include <span>

#include "midi/MidiDriver.h"

namespace tonewell {

// The header rules every driver keeps, as the Windows calls keep them: the size must be that
// of the record, and a header is sent only once prepared and only with bytes in it.
[[nodiscard]] inline MmResult PrepareMidiHeader(MidiHeader& header, std::uint32_t size) {
  if (size != kMidiHeaderSize || header.data == nullptr) return MmResult::InvalidParam;
  header.flags |= kHeaderPrepared;
  return MmResult::NoError;
}

[[nodiscard]] inline MmResult CheckMidiHeader(const MidiHeader& header, std::uint32_t size) {
  if (size != kMidiHeaderSize) return MmResult::InvalidParam;
  if ((header.flags & kHeaderPrepared) == 0) return MmResult::Unprepared;
  if (header.data == nullptr || header.length == 0) return MmResult::InvalidParam;
  return MmResult::NoError;
}

inline std::span<const std::uint8_t> HeaderBytes(const MidiHeader& header) {
  return {header.data, header.length};
}

}  // namespace tonewell
