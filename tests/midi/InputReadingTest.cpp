// Events of a MIDI input as they come, and what is read from them.
#include <gtest/gtest.h>

#include <vector>

#include "midi/InputReading.h"

namespace tonewell {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Case {
  Bytes event;
  InputReading reading;
  Bytes message;  // what is read, when it is read
};

TEST(InputReading, EachEventIsReadByItsStatusByteAndWhatFollowsIsIgnored) {
  const Case cases[] = {
      {{0x80, 0x41, 0x00}, InputReading::Read, {0x80, 0x41, 0x00}},
      // A note-off with a stray byte after it still ends its note.
      {{0x80, 0x41, 0x00, 0xF7}, InputReading::Read, {0x80, 0x41, 0x00}},
      {{0x92, 0x3C, 0x00, 0x01, 0x02}, InputReading::Read, {0x92, 0x3C, 0x00}},
      // Two messages in one event: the first is read.
      {{0x90, 0x3C, 0x64, 0x80, 0x3C, 0x40}, InputReading::Read, {0x90, 0x3C, 0x64}},
      {{0xC3, 0x05, 0x40}, InputReading::Read, {0xC3, 0x05}},
      {{0xD0, 0x7F}, InputReading::Read, {0xD0, 0x7F}},
      {{0xE0, 0x00, 0x40}, InputReading::Read, {0xE0, 0x00, 0x40}},
      {{0xF2, 0x01, 0x02}, InputReading::Read, {0xF2, 0x01, 0x02}},
      {{0xFA}, InputReading::Read, {0xFA}},
      // Whole, but no key plays them.
      {{0xF0, 0x41, 0x10, 0x42, 0xF7}, InputReading::NotPlayed, {}},
      {{0xF1, 0x10}, InputReading::NotPlayed, {}},
      {{0xF8}, InputReading::NotPlayed, {}},
      {{0xFE}, InputReading::NotPlayed, {}},
      // Running status: data bytes without a status byte of their own.
      {{0x3C, 0x00}, InputReading::Unreadable, {}},
      {{}, InputReading::Unreadable, {}},
      {{0x90, 0x3C}, InputReading::Unreadable, {}},
      {{0xC0}, InputReading::Unreadable, {}},
      {{0x90, 0x3C, 0x80}, InputReading::Unreadable, {}},
      {{0xF7}, InputReading::Unreadable, {}},
  };
  for (const Case& c : cases) {
    InputMessage m;
    m.size = 9;  // left alone unless a message is read
    const InputReading reading = ReadInputMessage(c.event.data(), c.event.size(), m);
    EXPECT_EQ(reading, c.reading) << ::testing::PrintToString(c.event);
    if (reading == InputReading::Read) {
      EXPECT_EQ(Bytes(m.bytes.begin(), m.bytes.begin() + m.size), c.message)
          << ::testing::PrintToString(c.event);
    } else {
      EXPECT_EQ(m.size, 9) << ::testing::PrintToString(c.event);
    }
  }
}

TEST(InputReading, UnreadableEventsAreToldALineASecondAtMostAndWhatIsLeftAtTheEnd) {
  using namespace std::chrono_literals;
  UnreadableEvents events;
  const auto t0 = UnreadableEvents::Clock::time_point{} + 100s;
  EXPECT_EQ(events.Line(t0), std::nullopt) << "none came";
  for (int i = 0; i < 3; ++i) events.Count();
  EXPECT_EQ(events.Line(t0), "Tonewell: the MIDI input sent 3 events that are not whole MIDI "
                             "messages; they were dropped");
  events.Count();
  EXPECT_EQ(events.Line(t0 + 999ms), std::nullopt) << "within a second of the last line";
  EXPECT_EQ(events.Line(t0 + 1s), "Tonewell: the MIDI input sent 1 event that is not a whole "
                                  "MIDI message; it was dropped");
  events.Count();
  events.Count();
  EXPECT_EQ(events.Line(t0 + 1100ms, true), "Tonewell: the MIDI input sent 2 events that are "
                                            "not whole MIDI messages; they were dropped");
  EXPECT_EQ(events.Line(t0 + 5s, true), std::nullopt) << "all told";
}

}  // namespace
}  // namespace tonewell
