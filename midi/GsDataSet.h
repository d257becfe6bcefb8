#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tonewell {

// A Roland GS data set (F0 41 <device> 42 12 <address> <data> <checksum> F7) taken apart.
struct GsDataSet {
  std::uint32_t address = 0;  // the three address bytes, high byte first
  std::span<const std::uint8_t> data;
};

// The data set in a whole exclusive message, when it is one addressed to `deviceId` (or to
// every device, 7F) with a checksum that holds; a GS module ignores anything else.
std::optional<GsDataSet> ParseGsDataSet(std::span<const std::uint8_t> message,
                                        std::uint8_t deviceId);

inline constexpr std::uint32_t kGsResetAddress = 0x40007F;

// Scale-tuning values of one part: the values for the pitch classes first, first + 1, ...
struct GsScaleTuning {
  int channel = 0;  // 0-based MIDI channel of the part
  int first = 0;    // 0 = C ... 11 = B
  std::span<const std::uint8_t> values;
};

// The scale tuning a data set writes, when it writes one (address 40 1x 40 to 40 1x 4B).
// The blocks are numbered as GS numbers its parts: block 0 is MIDI channel 10, blocks 1 to 9
// are channels 1 to 9, blocks A to F channels 11 to 16.
std::optional<GsScaleTuning> ScaleTuningOf(const GsDataSet& set);

// A part made a drum part or a melodic one (address 40 1x 15, blocks numbered as for the scale
// tuning): data 0 melodic, 1 or 2 one of the two drum maps.
struct GsRhythmPart {
  int channel = 0;  // 0-based MIDI channel of the part
  bool drums = false;
};
std::optional<GsRhythmPart> RhythmPartOf(const GsDataSet& set);

// The insertion effect's type, address 40 03 00: two bytes, 01 11 for distortion and so on.
std::optional<std::uint16_t> EfxTypeOf(const GsDataSet& set);

// Whether part 1 is routed through the insertion effect, address 40 41 22 (block 1).
std::optional<bool> PartOneEfxAssignOf(const GsDataSet& set);

}  // namespace tonewell
