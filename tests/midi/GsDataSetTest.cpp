// Which GS data sets the built-in synthesizer takes as scale tuning, and for which channel, and
// which as part 1's insertion effect.
#include <gtest/gtest.h>

#include <vector>

#include "midi/GsDataSet.h"

namespace tonewell {
namespace {

// Wraps address and data into a whole message whose checksum is right by construction, so a test
// that wants a bad one has to alter the result. The checksum leaves out the five header bytes.
std::vector<std::uint8_t> DataSet(std::uint8_t device, std::vector<std::uint8_t> addressAndData) {
  // Appended byte by byte: GCC 12's optimiser reports a false array-bounds fault for a
  // range insert here.
  std::vector<std::uint8_t> m{0xF0, 0x41, device, 0x42, 0x12};
  for (std::uint8_t b : addressAndData) m.push_back(b);
  m.push_back(RolandChecksum(addressAndData));
  m.push_back(0xF7);
  return m;
}

TEST(GsDataSet, TakesOnlyWellFormedDataSetsForItsDevice) {
  const std::vector<std::uint8_t> good = DataSet(0x10, {0x40, 0x00, 0x7F, 0x00});
  std::vector<std::uint8_t> badSum = good;
  // Index 9 is the checksum, after five header and four address and data bytes. Flipping one bit
  // turns 41 into 40 and leaves the rest valid, so the sum alone can cause the refusal.
  badSum[9] ^= 1;
  // The message without data carries the right checksum for its address (40+00+7F gives 41), so it
  // is refused for the lack of data and not for its sum.
  const std::pair<std::vector<std::uint8_t>, bool> cases[] = {
      {good, true},
      {DataSet(0x7F, {0x40, 0x00, 0x7F, 0x00}), true},  // to every device
      {DataSet(0x11, {0x40, 0x00, 0x7F, 0x00}), false},
      {badSum, false},
      {{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x41, 0xF7}, false},  // no data
      {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x00, 0xF7}, false},
  };
  for (const auto& [message, taken] : cases) {
    EXPECT_EQ(ParseGsDataSet(message, 0x10).has_value(), taken) << message.size();
  }
  const auto reset = ParseGsDataSet(good, 0x10);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->address, kGsResetAddress);
}

TEST(GsDataSet, ScaleTuningBlocksMapToMidiChannels) {
  struct Case {
    std::uint8_t block;
    int channel;  // 0-based
  };
  // Block 0 is channel 10, blocks 1 to 9 lie one above their 0-based channel, and A to F equal it.
  // The cases take both ends of each range.
  const Case cases[] = {{0x0, 9}, {0x1, 0}, {0x2, 1}, {0x9, 8}, {0xA, 10}, {0xF, 15}};
  for (const Case& c : cases) {
    const auto message = DataSet(0x10, {0x40, static_cast<std::uint8_t>(0x10 | c.block), 0x40,
                                        64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64});
    const auto tuning = ScaleTuningOf(*ParseGsDataSet(message, 0x10));
    ASSERT_TRUE(tuning) << int{c.block};
    EXPECT_EQ(tuning->channel, c.channel) << int{c.block};
    EXPECT_EQ(tuning->first, 0);
    EXPECT_EQ(tuning->values.size(), 12u);
  }
}

TEST(GsDataSet, PartialScaleTuningStartsAtItsAddressAndStopsAtB) {
  // The low address byte counts notes up from C at 40, so 44 is note 4, E, and the two values
  // belong to E and F.
  const auto partial = DataSet(0x10, {0x40, 0x11, 0x44, 13, 70});
  const auto fromE = ScaleTuningOf(*ParseGsDataSet(partial, 0x10));
  ASSERT_TRUE(fromE);
  EXPECT_EQ(fromE->first, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(fromE->values.begin(), fromE->values.end()),
            (std::vector<std::uint8_t>{13, 70}));
  // 4B is the last note, B; of the three values only the first has a note to go to.
  const auto beyond = DataSet(0x10, {0x40, 0x11, 0x4B, 1, 2, 3});
  const auto pastB = ScaleTuningOf(*ParseGsDataSet(beyond, 0x10));
  ASSERT_TRUE(pastB);
  EXPECT_EQ(pastB->values.size(), 1u);
  // The addresses just below C and just above B.
  for (const std::uint8_t low : {std::uint8_t{0x3F}, std::uint8_t{0x4C}}) {
    EXPECT_FALSE(ScaleTuningOf(*ParseGsDataSet(DataSet(0x10, {0x40, 0x11, low, 64}), 0x10)));
  }
  EXPECT_FALSE(ScaleTuningOf(*ParseGsDataSet(DataSet(0x10, {0x40, 0x03, 0x00, 0x01, 0x11}), 0x10)))
      << "an insertion-effect type is no tuning";
}

// What `read` finds in the data set of these address and data bytes.
template <typename Reader>
auto Read(Reader read, std::vector<std::uint8_t> addressAndData) {
  // The parsed result is dereferenced unchecked, so the bytes must hold a three-byte address and
  // at least one data byte.
  const std::vector<std::uint8_t> message = DataSet(0x10, std::move(addressAndData));
  return read(*ParseGsDataSet(message, 0x10));
}

TEST(GsDataSet, InsertionEffectTypeAndPartOneAssign) {
  // The type is two data bytes, high byte first: 01 30 reads as 0x0130.
  EXPECT_EQ(Read(EfxTypeOf, {0x40, 0x03, 0x00, 0x01, 0x30}), 0x0130);
  EXPECT_FALSE(Read(EfxTypeOf, {0x40, 0x03, 0x00, 0x01})) << "half a type";
  EXPECT_FALSE(Read(EfxTypeOf, {0x40, 0x03, 0x01, 0x01, 0x30})) << "a parameter, not the type";
  EXPECT_EQ(Read(PartOneEfxAssignOf, {0x40, 0x41, 0x22, 0x01}), true);
  // Compared with false instead of checked by EXPECT_FALSE, because an empty optional does not
  // equal false: the message must be read as an assign that is off.
  EXPECT_EQ(Read(PartOneEfxAssignOf, {0x40, 0x41, 0x22, 0x00}), false);
  EXPECT_FALSE(Read(PartOneEfxAssignOf, {0x40, 0x42, 0x22, 0x01})) << "part 2";
  EXPECT_FALSE(Read(PartOneEfxAssignOf, {0x40, 0x40, 0x22, 0x01})) << "the rhythm part";
}

TEST(GsDataSet, RhythmPartNamesTheChannelAndTheKind) {
  const auto rhythm = [](std::uint8_t block, std::uint8_t value) {
    // The block goes into the low half of the middle address byte, so block 3 gives address 40 13
    // 15.
    return Read(RhythmPartOf, {0x40, static_cast<std::uint8_t>(0x10 | block), 0x15, value});
  };
  ASSERT_TRUE(rhythm(0x3, 1));
  EXPECT_EQ(rhythm(0x3, 1)->channel, 2);
  EXPECT_TRUE(rhythm(0x3, 2)->drums) << "the second drum map";
  // Value 0 makes even block 0 melodic, yet the result still names its channel, 9. Here the flag
  // is checked, while for value 3 below it is the result itself that must be empty.
  EXPECT_FALSE(rhythm(0x0, 0)->drums);
  EXPECT_EQ(rhythm(0x0, 0)->channel, 9);
  EXPECT_FALSE(rhythm(0x3, 3)) << "no such map";
  EXPECT_FALSE(Read(RhythmPartOf, {0x40, 0x13, 0x16, 0x01})) << "the next parameter";
}

}  // namespace
}  // namespace tonewell
