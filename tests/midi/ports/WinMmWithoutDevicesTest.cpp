#include <gtest/gtest.h>

#include <string>

#include "FakeWinMm.h"
#include "midi/MidiPort.h"
#include "midi/ResultMessages.h"
#include "midi/ports/WinMmDriver.h"
#include "midi/ports/WinMmInput.h"

namespace tonewell {
namespace {

using testing::FakeWinMm;

// A machine without MIDI devices, as the stand-in has it and as the system's own winmm has
// it here: the same answers from both, so that the stand-in answers as the system does.
struct System {
  const char* name;
  const WinMmOutputCalls& (*output)();
  const WinMmInputCalls& (*input)();
};

void PrintTo(const System& s, std::ostream* out) { *out << s.name; }

class NullSleeper final : public Sleeper {
 public:
  void Sleep(int) override {}
};

class WinMmWithoutDevicesTest : public ::testing::TestWithParam<System> {
 protected:
  void SetUp() override {
    if (driver.GetNumDevs() != 0 || input.InputNames().size() != 0) {
      GTEST_SKIP() << "this machine has MIDI devices";
    }
  }

  FakeWinMm fake;  // without devices
  WinMmDriver driver{GetParam().output()};
  WinMmInput input{GetParam().input()};
  NullSleeper sleeper;
  MidiPort port{driver, sleeper};
};

TEST_P(WinMmWithoutDevicesTest, ListsNothingAndReportsTheDeviceIdsAsBad) {
  EXPECT_TRUE(port.FillDeviceList().empty());
  std::string name = "unchanged";
  EXPECT_EQ(driver.GetDevCaps(0, name), MmResult::BadDeviceId);
  EXPECT_EQ(driver.GetDevCaps(kMidiMapper, name), MmResult::BadDeviceId);
  EXPECT_EQ(name, "unchanged");

  // As start-up opens device 0 on a machine without devices.
  const MmResult first = port.OpenDevice(0);
  EXPECT_EQ(first, MmResult::BadDeviceId);
  EXPECT_EQ(StartupOpenMessage(first), "BADDEVICEID");
  const MmResult mapper = port.OpenDevice(-1);
  EXPECT_EQ(mapper, FromCode(MIDIERR_INVALIDSETUP)) << "the mapper has nothing to map to";
  EXPECT_EQ(StartupOpenMessage(mapper), kCannotOpenDevice);
}

TEST_P(WinMmWithoutDevicesTest, AnswersInvalidHandleOnAHandleThatIsNotOpen) {
  for (const MidiHandle handle : {MidiHandle{0}, MidiHandle{0x1234}}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(driver.ShortMsg(handle, 0x403C90), MmResult::InvalidHandle);
    EXPECT_EQ(driver.Reset(handle), MmResult::InvalidHandle);
    EXPECT_EQ(driver.Close(handle), MmResult::InvalidHandle);
    MidiHeader header;
    EXPECT_EQ(driver.PrepareHeader(handle, header, kMidiHeaderSize), MmResult::InvalidHandle);
    EXPECT_EQ(driver.LongMsg(handle, header, kMidiHeaderSize), MmResult::InvalidHandle);
  }
  // A device switch that found no device re-sends the temperament on the handle it was left.
  const MmResult tuning = port.SendScaleTuning();
  EXPECT_EQ(TuningSendMessage(tuning), "error3");
}

TEST_P(WinMmWithoutDevicesTest, OffersNoInputAndOpensNone) {
  EXPECT_TRUE(input.InputNames().empty());
  EXPECT_FALSE(input.Open("USB MIDI Interface"));
  EXPECT_FALSE(input.OpenInputPresent());
  InputMessage message;
  EXPECT_FALSE(input.Next(message));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, WinMmWithoutDevicesTest,
    ::testing::Values(System{"StandIn", &FakeWinMm::OutputCalls, &FakeWinMm::InputCalls},
                      System{"SystemWinmm", &SystemWinMmOutput, &SystemWinMmInput}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tonewell
