/*
 * Pins down what MidiPort asks of the driver: which devices it lists, how it retries an open, and
 * how it packs and times messages. Waits go through the driver's sleeper and land in the same log
 * as the calls, so one comparison covers both their order and their length. Handles are logged
 * too: h0 stands for no open device, h1 for the first that opened.
 */
#include <gtest/gtest.h>

#include "RecordingDriver.h"
#include "midi/MidiPort.h"

namespace tonewell {
namespace {

using testing::RecordingDriver;
using Log = std::vector<std::string>;

TEST(MidiPortTest, DeviceWhoseCapabilityQueryFailsIsLeftOutAndLaterPositionsMapToTheirDevices) {
  RecordingDriver driver(3);
  driver.FailCapabilities(1);
  MidiPort port(driver, driver.sleeper());
  EXPECT_EQ(port.FillDeviceList(), (std::vector<std::string>{"Device 0", "Device 2"}));
  EXPECT_EQ(port.DeviceNumberAt(1), 2);
  // A position past the end of the list gives -1.
  EXPECT_EQ(port.DeviceNumberAt(2), -1);
  driver.ClearLog();
  EXPECT_EQ(port.OpenDevice(port.DeviceNumberAt(1)), MmResult::NoError);
  EXPECT_EQ(driver.Log(), (Log{"Open(2)"}));
}

// Device 0 does not answer and uses up no place, so the 129 entries are devices 1 to 129 and the
// last position, 128, maps to device 129. Devices 130 to 199 are left out.
TEST(MidiPortTest, OnlyTheFirst129AnsweringDevicesAreListed) {
  RecordingDriver driver(200);
  driver.FailCapabilities(0);
  MidiPort port(driver, driver.sleeper());
  const auto names = port.FillDeviceList();
  ASSERT_EQ(names.size(), 129u);
  EXPECT_EQ(names.front(), "Device 1");
  EXPECT_EQ(names.back(), "Device 129");
  EXPECT_EQ(port.DeviceNumberAt(128), 129);
}

TEST(MidiPortTest, DeviceThatNeverOpensCostsSixAttemptsFiveClosesAndFiveHalfSecondWaits) {
  RecordingDriver driver(1);
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::Allocated));
  MidiPort port(driver, driver.sleeper());
  EXPECT_EQ(port.OpenDevice(0), MmResult::Allocated);
  // The first attempt stands outside the loop because close and wait come before a retry, not
  // after a failure. The log therefore ends with an open, and the waits add up to 5 x 500 ms.
  Log expected{"Open(0)"};
  for (int i = 0; i < 5; ++i) {
    expected.insert(expected.end(), {"Close(h0)", "Sleep(500)", "Open(0)"});
  }
  EXPECT_EQ(driver.Log(), expected);
}

TEST(MidiPortTest, DeviceThatOpensOnTheThirdTryStopsThere) {
  RecordingDriver driver(1);
  // Two scripted failures of different kinds are both retried; after them the driver answers
  // NoError.
  driver.ScriptOpen(0, {MmResult::Allocated, MmResult::NotEnabled});
  MidiPort port(driver, driver.sleeper());
  EXPECT_EQ(port.OpenDevice(0), MmResult::NoError);
  EXPECT_EQ(driver.Log(), (Log{"Open(0)", "Close(h0)", "Sleep(500)", "Open(0)", "Close(h0)",
                               "Sleep(500)", "Open(0)"}));
}

TEST(MidiPortTest, ExclusiveMessagesArePreparedThenSentWithTheWindowsHeaderSize) {
  RecordingDriver driver(1);
  MidiPort port(driver, driver.sleeper());
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  driver.ClearLog();
  port.SendGsReset();
  // The 64 is the size of the header structure, whereas the message itself has 11 bytes, checked
  // below through the header's length.
  EXPECT_EQ(driver.Log(), (Log{"PrepareHeader(h1,64)", "LongMsg(h1,F0 41 10 42 12 40 00 7F 00 41 F7)"}));
  EXPECT_EQ(port.ExclusiveHeader.length, 11u);
}

TEST(MidiPortTest, ScaleTuningStartsAsEqualTemperamentAndIsSentWithItsWaits) {
  RecordingDriver driver(1);
  MidiPort port(driver, driver.sleeper());
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  driver.ClearLog();
  // The 300 ms lie between preparing and sending, the 1000 ms after the send.
  EXPECT_EQ(port.SendScaleTuning(), MmResult::NoError);
  EXPECT_EQ(driver.Log(),
            (Log{"PrepareHeader(h1,64)", "Sleep(300)",
                 "LongMsg(h1,F0 41 10 42 12 40 11 40 40 40 40 40 40 40 40 40 40 40 40 40 6F F7)",
                 "Sleep(1000)"}));
}

// The second data byte is highest: 0xB0, 91 (0x5B) and 40 (0x28) pack to 0x285BB0.
TEST(MidiPortTest, ShortMessagesArePackedStatusFirst) {
  RecordingDriver driver(1);
  MidiPort port(driver, driver.sleeper());
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  port.SendShort(0xB0, 91, 40);
  port.SendShort(0x90, 127, 127);
  EXPECT_EQ(driver.ShortMessages(), (std::vector<std::uint32_t>{0x285BB0, 0x7F7F90}));
}

}  // namespace
}  // namespace tonewell
