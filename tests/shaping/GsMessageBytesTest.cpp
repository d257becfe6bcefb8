// The GS data sets Tonewell sends, built from their addresses and data, byte for byte as the
// module has always received them.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "midi/GsDataSet.h"
#include "midi/MidiPort.h"
#include "shaping/EffectPresets.h"
#include "shaping/Temperaments.h"

namespace tonewell {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies a message of whatever length into a vector, so that arrays of different sizes fit one
// table and compare by value.
Bytes Of(std::span<const std::uint8_t> message) { return {message.begin(), message.end()}; }

// `built` comes from the code under test and `wire` is written out by hand, so a change to the
// builder cannot alter both sides of the comparison.
struct Sent {
  const char* what;
  Bytes built;
  Bytes wire;
  std::uint32_t address;
};

TEST(GsMessageBytes, EveryBuiltMessageIsTheOneSentSoFarAndReadsBackAsItsAddressAndData) {
  // The byte before F7 brings address and data to a multiple of 128. For the GS reset, 40 + 00 +
  // 7F + 00 is 191, 63 above 128, which leaves 65, or 41 in hex.
  const Sent cases[] = {
      {"GS reset", Of(kGsReset),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, kGsResetAddress},
      {"distortion", Of(kEfxTypeDistortion),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x11, 0x2B, 0xF7}, kEfxTypeAddress},
      {"compressor", Of(kEfxTypeCompressor),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x30, 0x0C, 0xF7}, kEfxTypeAddress},
      {"phaser", Of(kEfxTypePhaser),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x20, 0x1C, 0xF7}, kEfxTypeAddress},
      {"EFX assign on", Of(kEfxAssignOn),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x01, 0x5C, 0xF7}, kPartOneEfxAssignAddress},
      {"EFX assign off", Of(kEfxAssignOff),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x00, 0x5D, 0xF7}, kPartOneEfxAssignAddress},
      {"equal temperament at start", Of(BuildScaleTuning(kEqualTemperament)),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x11, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
        0x40, 0x40, 0x40, 0x40, 0x40, 0x6F, 0xF7},
       kPartOneScaleTuningAddress},
      {"Arabic temperament", Of(TemperamentMessage(kTemperaments[7])),
       {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x11, 0x40, 0x3A, 0x6D, 0x3E, 0x34, 0x0D, 0x38, 0x6B,
        0x3C, 0x6F, 0x40, 0x36, 0x0F, 0x76, 0xF7},
       kPartOneScaleTuningAddress},
  };
  for (const Sent& c : cases) {
    EXPECT_EQ(c.built, c.wire) << c.what;
    const auto read = ParseGsDataSet(c.built, kGsDeviceId);
    // An assertion rather than an expectation, since the lines below dereference `read`.
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->address, c.address) << c.what;
    // Eight bytes come before the data (F0 41 10 42 12 and three of address) and two after it, the
    // checksum and F7. The compressor's twelve bytes leave 01 30.
    EXPECT_EQ(Bytes(read->data.begin(), read->data.end()),
              Bytes(c.wire.begin() + 8, c.wire.end() - 2))
        << c.what;
  }
}

}  // namespace
}  // namespace tonewell
