/*
 * Takes GS messages apart in two stages. ReadGsFrame checks the framing and splits the message,
 * and ParseGsDataSet lets it through only if checksum and device fit; the remaining readers each
 * test the address of the result and give nullopt when it is not theirs. Data is passed on as
 * spans into the caller's message, so that message must outlive the results.
 */
#include "midi/GsDataSet.h"

#include <algorithm>

namespace tonewell {
namespace {

constexpr int kPitchClasses = static_cast<int>(std::tuple_size_v<TuningValues>);
constexpr std::uint8_t kLastDrumMap = 2;

int ChannelOfBlock(int block) {
  // Results count from 0: block 9 gives 8 and block 10 gives 10, while 9 comes from block 0 alone.
  if (block == 0) return 9;
  return block <= 9 ? block - 1 : block;
}

}  // namespace

std::optional<GsFrame> ReadGsFrame(std::span<const std::uint8_t> message) {
  // At least one data byte is required, and this test also makes the fixed indexes below valid.
  if (message.size() <= kGsFrameSize) return std::nullopt;
  if (message.front() != 0xF0 || message.back() != 0xF7) return std::nullopt;
  if (message[1] != kRolandId || message[3] != kGsModelId || message[4] != kGsDataSetCommand) {
    return std::nullopt;
  }
  // Five bytes before the body and two after it are left out: a message of 12 bytes has a body of
  // 5, three of address and two of data.
  const auto body = message.subspan(5, message.size() - 7);  // address and data
  GsFrame frame;
  frame.deviceId = message[2];
  frame.set.address = (std::uint32_t{body[0]} << 16) | (std::uint32_t{body[1]} << 8) | body[2];
  frame.set.data = body.subspan(3);
  frame.checksum = message[message.size() - 2];
  frame.checksumHolds = RolandChecksum(body) == frame.checksum;
  return frame;
}

std::optional<GsDataSet> ParseGsDataSet(std::span<const std::uint8_t> message,
                                        std::uint8_t deviceId) {
  const std::optional<GsFrame> frame = ReadGsFrame(message);
  if (!frame || !frame->checksumHolds) return std::nullopt;
  if (frame->deviceId != deviceId && frame->deviceId != kGsAllDevices) return std::nullopt;
  return frame->set;
}

std::optional<GsScaleTuning> ScaleTuningOf(const GsDataSet& set) {
  // 40 1x 40 .. 40 1x 4B, x the block: the middle byte carries the block, the low one the key.
  const std::uint32_t block = (set.address >> 8) & 0x0F;
  const std::uint32_t base = kScaleTuningBase | (block << 8);
  // The mask leaves the block and the low key digit open, so the range test below is still needed:
  // 0x40114C passes here but equals base + 12 and is refused there.
  if ((set.address & 0xFFF0F0) != (kScaleTuningBase & 0xFFF0F0)) return std::nullopt;
  if (set.address < base || set.address >= base + kPitchClasses) return std::nullopt;
  const int first = static_cast<int>(set.address - base);
  // Values past B are dropped: five values at 0x40114A give first 10 and a count of 2.
  const std::size_t count = std::min<std::size_t>(set.data.size(),
                                                  static_cast<std::size_t>(kPitchClasses - first));
  return GsScaleTuning{ChannelOfBlock(static_cast<int>(block)), first, set.data.first(count)};
}

std::optional<GsRhythmPart> RhythmPartOf(const GsDataSet& set) {
  // The mask ignores only the block digit, so 0x401A15 matches and gives channel 10.
  if ((set.address & 0xFFF0FF) != kRhythmPartBase || set.data.size() != 1 ||
      set.data[0] > kLastDrumMap) {
    return std::nullopt;
  }
  return GsRhythmPart{ChannelOfBlock(static_cast<int>((set.address >> 8) & 0x0F)), set.data[0] != 0};
}

std::optional<std::uint16_t> EfxTypeOf(const GsDataSet& set) {
  // Bytes after the first two are ignored, and 01 20 gives 0x0120.
  if (set.address != kEfxTypeAddress || set.data.size() < 2) return std::nullopt;
  return static_cast<std::uint16_t>((set.data[0] << 8) | set.data[1]);
}

std::optional<bool> PartOneEfxAssignOf(const GsDataSet& set) {
  if (set.address != kPartOneEfxAssignAddress || set.data.empty()) return std::nullopt;
  return set.data[0] != 0;
}

}  // namespace tonewell
