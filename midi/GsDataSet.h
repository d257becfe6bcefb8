#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tonewell {

// Roland GS data sets, F0 41 <device> 42 12 <address> <data> <checksum> F7: what Tonewell
// sends is built here, and what the built-in synthesizer receives is taken apart here.

inline constexpr std::uint8_t kRolandId = 0x41;
inline constexpr std::uint8_t kGsModelId = 0x42;
inline constexpr std::uint8_t kGsDataSetCommand = 0x12;
// GS modules answer to device 10 hex, which is what Tonewell sends to; 7F is every device.
inline constexpr std::uint8_t kGsDeviceId = 0x10;
inline constexpr std::uint8_t kGsAllDevices = 0x7F;
// F0, maker, device, model, command and three address bytes before the data; checksum and
// F7 after it.
inline constexpr std::size_t kGsHeadSize = 8;
inline constexpr std::size_t kGsFrameSize = kGsHeadSize + 2;

// The addresses Tonewell writes or the synthesizer reads.
inline constexpr std::uint32_t kGsResetAddress = 0x40007F;
inline constexpr std::uint32_t kEfxTypeAddress = 0x400300;
inline constexpr std::uint32_t kPartOneEfxAssignAddress = 0x404122;  // block 1
inline constexpr std::uint32_t kScaleTuningBase = 0x401040;          // block 0, pitch class C
inline constexpr std::uint32_t kPartOneScaleTuningAddress = 0x401140;  // block 1
inline constexpr std::uint32_t kRhythmPartBase = 0x401015;           // block 0

// The insertion effect types that part 1 can be given.
inline constexpr std::uint16_t kEfxDistortion = 0x0111;
inline constexpr std::uint16_t kEfxPhaser = 0x0120;
inline constexpr std::uint16_t kEfxCompressor = 0x0130;

// Roland's checksum of a GS data set: address, data and checksum add up to a multiple of
// 128, and the checksum is 0 (never 128) when address and data already do.
constexpr std::uint8_t RolandChecksum(std::span<const std::uint8_t> addressAndData) {
  unsigned sum = 0;
  for (std::uint8_t b : addressAndData) sum += b;
  const unsigned r = sum % 128;
  return static_cast<std::uint8_t>(r == 0 ? 0 : 128 - r);
}

// The whole message that writes `data` at `address` of the module at kGsDeviceId.
template <std::size_t N>
constexpr std::array<std::uint8_t, N + kGsFrameSize> BuildGsDataSet(
    std::uint32_t address, const std::array<std::uint8_t, N>& data) {
  std::array<std::uint8_t, N + kGsFrameSize> m{0xF0,
                                               kRolandId,
                                               kGsDeviceId,
                                               kGsModelId,
                                               kGsDataSetCommand,
                                               static_cast<std::uint8_t>(address >> 16),
                                               static_cast<std::uint8_t>((address >> 8) & 0xFF),
                                               static_cast<std::uint8_t>(address & 0xFF)};
  for (std::size_t i = 0; i < N; ++i) m[kGsHeadSize + i] = data[i];
  m[N + kGsHeadSize] = RolandChecksum(std::span<const std::uint8_t>(m).subspan(5, N + 3));
  m[N + kGsHeadSize + 1] = 0xF7;
  return m;
}

inline constexpr auto kGsReset = BuildGsDataSet(kGsResetAddress, std::array<std::uint8_t, 1>{0x00});

// Part 1's insertion effect type, and whether part 1 goes through it.
constexpr auto EfxTypeDataSet(std::uint16_t type) {
  return BuildGsDataSet(kEfxTypeAddress, std::array<std::uint8_t, 2>{
                                             static_cast<std::uint8_t>(type >> 8),
                                             static_cast<std::uint8_t>(type & 0xFF)});
}
constexpr auto PartOneEfxAssignDataSet(bool on) {
  return BuildGsDataSet(kPartOneEfxAssignAddress, std::array<std::uint8_t, 1>{static_cast<std::uint8_t>(on ? 1 : 0)});
}

// Scale tuning of part 1 (address 40 11 40): twelve values C to B, 64 = equal temperament,
// one step per cent.
using TuningValues = std::array<std::uint8_t, 12>;
inline constexpr std::size_t kScaleTuningSize = std::tuple_size_v<TuningValues> + kGsFrameSize;
using ScaleTuning = std::array<std::uint8_t, kScaleTuningSize>;

constexpr ScaleTuning BuildScaleTuning(const TuningValues& values) {
  return BuildGsDataSet(kPartOneScaleTuningAddress, values);
}

inline constexpr TuningValues kEqualTemperament = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};

// A GS data set taken apart.
struct GsDataSet {
  std::uint32_t address = 0;  // the three address bytes, high byte first
  std::span<const std::uint8_t> data;
};

// The data set in a whole exclusive message, when it is one addressed to `deviceId` (or to
// kGsAllDevices) with a checksum that holds; a GS module ignores anything else.
std::optional<GsDataSet> ParseGsDataSet(std::span<const std::uint8_t> message,
                                        std::uint8_t deviceId);

// A GS data set as it stands in a message, whatever device it is addressed to and whether
// or not its checksum holds: what a log of the sent messages shows of it.
struct GsFrame {
  std::uint8_t deviceId = 0;
  GsDataSet set;
  std::uint8_t checksum = 0;  // as sent
  bool checksumHolds = false;
};
std::optional<GsFrame> ReadGsFrame(std::span<const std::uint8_t> message);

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
