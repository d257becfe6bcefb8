#include <gtest/gtest.h>

#include "shaping/Temperaments.h"

namespace tonewell {
namespace {

// 145 for the address and 64 for each of the twelve values leave 913, 17 above a multiple
// of 128, so offsets that add up to -17 (or 111) leave nothing for the checksum to make up.
TEST(TemperamentChecksum, ASumOnAMultipleOf128GivesZeroNeverEighty) {
  struct Case {
    std::array<int, 12> cents;
    std::uint8_t checksum;
  };
  const Case cases[] = {
      {{-17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00},
      {{63, 48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00},
      {{-16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x7F},
      {{-18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x01},
  };
  for (const Case& c : cases) {
    const ScaleTuning message = TemperamentMessage({0, "", 0, c.cents});
    EXPECT_EQ(message[20], c.checksum) << static_cast<int>(message[8]);
    EXPECT_EQ(message[21], 0xF7);
  }
}

}  // namespace
}  // namespace tonewell
