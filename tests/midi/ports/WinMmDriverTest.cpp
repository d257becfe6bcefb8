/*
 * Drives WinMmDriver, mostly through the MidiPort above it, against FakeWinMm, which takes the
 * place of the system's output calls. A test first fills `fake.outputs` with devices and the
 * result codes or delays they answer with, then lists, opens and sends. What reaches a device ends
 * up in `fake.wire` as text with the device number in front, such as "0: 90 3C 64", next to
 * entries for reset and close, so order can be checked as well as content. Time belongs to the
 * fake too: tests advance it or read `fake.slept` to see how long the driver waited for queued
 * exclusive messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "FakeWinMm.h"
#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/DeviceSwitch.h"
#include "midi/GsDataSet.h"
#include "midi/MidiPort.h"
#include "midi/ResultMessages.h"
#include "midi/ports/WinMmDriver.h"

namespace tonewell {
namespace {

using testing::FakeWinMm;
using Wire = std::vector<std::string>;

// The 41 before F7 is the Roland checksum over address and data: 40 + 00 + 7F + 00 is BF hex, 191;
// 191 mod 128 is 63, and 128 - 63 is 65, which is 41 hex.
constexpr const char* kGsResetWire = "F0 41 10 42 12 40 00 7F 00 41 F7";

class WinMmDriverTest : public ::testing::Test {
 protected:
  // The fake is declared first and so destroyed last: the driver closes a still open output in its
  // destructor, and that call must still find the fake.
  FakeWinMm fake;
  FakeWinMm::ClockSleeper sleeper{fake};
  WinMmDriver driver{FakeWinMm::OutputCalls()};
  MidiPort port{driver, sleeper};

  // Opens device 0, adding a plain one only if the test set up none. A failed ASSERT here leaves
  // just this helper, so the test body would still run on.
  void OpenFirst() {
    if (fake.outputs.empty()) fake.outputs.push_back({u"USB MIDI Interface"});
    (void)port.FillDeviceList();
    ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  }
};

TEST_F(WinMmDriverTest, ListsTheNamesTheSystemGivesAndSkipsDevicesThatDoNotAnswer) {
  // Device 1 fails its capability query, so the four list entries stand for devices 0, 2, 3 and 4.
  // The long name fills all 32 units, the last of them the space after "Port".
  fake.outputs = {
      {u"USB MIDI Interface"},
      {u"ＳＣ－８８Ｐｒｏ", MMSYSERR_NODRIVER},
      // Longer than the 32 units of the capability record: the system cuts it.
      {u"Ünïcödé Synthesizer Module Port A (Front)"},
      {u""},
      {u"Keys \U0001F3B9"},
  };
  EXPECT_EQ(port.FillDeviceList(),
            (std::vector<std::string>{"USB MIDI Interface", "Ünïcödé Synthesizer Module Port ", "",
                                      "Keys \U0001F3B9"}));
  EXPECT_EQ(port.DeviceNumberAt(1), 2) << "the device after a skipped one keeps its number";
  EXPECT_EQ(port.DeviceNumberAt(2), 3) << "a device without a name still has its entry";
  // Entry 3 maps to device 4, and the "4:" on the wire proves that the port opened by device
  // number and not by list position.
  ASSERT_EQ(port.OpenDevice(port.DeviceNumberAt(3)), MmResult::NoError);
  (void)port.SendShort(0x90, 60, 100);
  EXPECT_EQ(fake.wire, Wire{"4: 90 3C 64"});
}

TEST_F(WinMmDriverTest, DeviceMinusOneIsTheSystemsMidiMapper) {
  fake.outputs = {{u"USB MIDI Interface"}};
  std::string name;
  ASSERT_EQ(driver.GetDevCaps(kMidiMapper, name), MmResult::NoError);
  EXPECT_EQ(name, "MIDI Mapper");
  ASSERT_EQ(port.OpenDevice(-1), MmResult::NoError);
  (void)port.SendShort(0xC0, 5, 0);
  // A program change has a single data byte, so the third argument of SendShort does not show up
  // on the wire.
  EXPECT_EQ(fake.wire, Wire{"mapper: C0 05"});
}

struct CodeCase {
  MMRESULT code;
  const char* startupText;
  // Empty when a failed tuning send gives the user no message; a failed open has a text for every
  // code listed below.
  std::optional<std::string> tuningText;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << "code " << c.code; }

class WinMmResultCodeTest : public WinMmDriverTest, public ::testing::WithParamInterface<CodeCase> {};

// Every code the system answers reaches the user as it came, with the text it has there.
TEST_P(WinMmResultCodeTest, ReachesTheUserWithItsText) {
  const CodeCase& c = GetParam();
  // The third field is the answer to opening, the fourth the answer to an exclusive message. The
  // first device therefore fails at open, while the second opens normally and fails only when the
  // tuning is sent.
  fake.outputs = {{u"Out", MMSYSERR_NOERROR, c.code}, {u"Tuned", MMSYSERR_NOERROR, MMSYSERR_NOERROR, c.code}};
  (void)port.FillDeviceList();
  const MmResult opened = port.OpenDevice(0);
  EXPECT_EQ(Code(opened), c.code);
  EXPECT_EQ(StartupOpenMessage(opened), c.startupText);
  // A refused open must not leave a handle behind that counts as open.
  EXPECT_EQ(fake.OpenOutputs(), 0);

  ASSERT_EQ(port.OpenDevice(1), MmResult::NoError);
  const MmResult sent = port.SendScaleTuning();
  EXPECT_EQ(Code(sent), c.code);
  EXPECT_EQ(TuningSendMessage(sent), c.tuningText);
}

// Each case is named after its number, and GoogleTest needs unique names, so a second row with an
// equal code cannot be added. The value 22 lies just above MMSYSERR_LASTERROR and shows that an
// unassigned number still gets the general text.
INSTANTIATE_TEST_SUITE_P(
    Codes, WinMmResultCodeTest,
    ::testing::Values(
        CodeCase{MMSYSERR_ERROR, "ERROR", std::nullopt},
        CodeCase{MMSYSERR_BADDEVICEID, "BADDEVICEID", std::nullopt},
        CodeCase{MMSYSERR_NOTENABLED, "NOTENABLED", std::nullopt},
        CodeCase{MMSYSERR_ALLOCATED, "ALLOCATED", std::nullopt},
        CodeCase{MMSYSERR_INVALHANDLE, "指定されたデバイス ハンドルが無効です。", "error3"},
        CodeCase{MMSYSERR_NODRIVER, "NODRIVER", std::nullopt},
        CodeCase{MMSYSERR_NOMEM, "メモリの割り当てまたはロックができません。", std::nullopt},
        CodeCase{MMSYSERR_NOTSUPPORTED, "NOTSUPPORTED", std::nullopt},
        CodeCase{MMSYSERR_BADERRNUM, "BADERRNUM", std::nullopt},
        CodeCase{MMSYSERR_INVALFLAG, "INVALFLAG", std::nullopt},
        CodeCase{MMSYSERR_INVALPARAM, "INVALPARAM", "error4"},
        CodeCase{MMSYSERR_HANDLEBUSY, "HANDLEBUSY", std::nullopt},
        CodeCase{MMSYSERR_INVALIDALIAS, "INVALIDALIAS", std::nullopt},
        CodeCase{MMSYSERR_BADDB, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MMSYSERR_KEYNOTFOUND, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MMSYSERR_NODRIVERCB, "ＭＩＤＩデバイスが開けません", std::nullopt},
        // MMSYSERR_MOREDATA has the number of MMSYSERR_LASTERROR.
        CodeCase{MMSYSERR_LASTERROR, "LASTERROR", std::nullopt},
        CodeCase{22, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_UNPREPARED, "ＭＩＤＩデバイスが開けません", "error2"},
        CodeCase{MIDIERR_STILLPLAYING, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_NOMAP, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_NOTREADY, "ＭＩＤＩデバイスが開けません", "error1"},
        CodeCase{MIDIERR_NODEVICE, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_INVALIDSETUP, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_BADOPENMODE, "ＭＩＤＩデバイスが開けません", std::nullopt},
        CodeCase{MIDIERR_DONT_CONTINUE, "ＭＩＤＩデバイスが開けません", std::nullopt}),
    [](const auto& tested) { return "code_" + std::to_string(tested.param.code); });

TEST_F(WinMmDriverTest, AnExclusiveMessageIsPlayedFromACopyAfterTheCallerRewroteItsBuffer) {
  // The fifth field is the time in milliseconds the device needs before it has taken an exclusive
  // message.
  fake.outputs = {{u"Slow", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 50}};
  OpenFirst();
  std::array<std::uint8_t, 11> buffer{};
  std::copy(kGsReset.begin(), kGsReset.end(), buffer.begin());
  ASSERT_EQ(port.SendExclusive(port.ExclusiveHeader, buffer.data(), 11), MmResult::NoError);
  // Before the device has read it, as the next temperament rebuilds its message.
  buffer.fill(0x55);
  ASSERT_EQ(port.SendExclusive(port.ExclusiveHeader, buffer.data(), 11), MmResult::NoError)
      << "the same header is prepared again and sent while the first is still queued";
  EXPECT_TRUE(fake.wire.empty()) << "nothing is played before its time";
  fake.Advance(50);
  EXPECT_EQ(fake.wire, (Wire{std::string("0: ") + kGsResetWire,
                             "0: 55 55 55 55 55 55 55 55 55 55 55"}));
  EXPECT_NE(port.ExclusiveHeader.flags & kHeaderPrepared, 0u) << "a prepared header stays prepared";
}

TEST_F(WinMmDriverTest, AShortMessageFollowsTheExclusiveMessagesBeforeIt) {
  // The sixth field makes a device hold its exclusive message for good, so no amount of waiting
  // empties its queue.
  fake.outputs = {{u"Slow", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 30},
                  {u"Stuck", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 0, true}};
  OpenFirst();
  ASSERT_EQ(port.SendExclusive(port.ExclusiveHeader, kGsReset.data(), 11), MmResult::NoError);
  // No test code advances the clock here; the driver itself waits out the 30 ms before it sends
  // the note, which is why both entries are already on the wire.
  EXPECT_EQ(port.SendShort(0x90, 60, 100), MmResult::NoError) << "refused as busy";
  EXPECT_EQ(fake.wire, (Wire{std::string("0: ") + kGsResetWire, "0: 90 3C 64"}));

  // A device that never takes the message holds the sender once, a bounded time.
  port.Close();
  ASSERT_EQ(port.OpenDevice(1), MmResult::NoError);
  ASSERT_EQ(port.SendExclusive(port.ExclusiveHeader, kGsReset.data(), 11), MmResult::NoError);
  // Zeroed so that only the wait of the next short message is counted.
  fake.slept = 0;
  (void)port.SendShort(0x90, 60, 100);
  const std::uint32_t first = fake.slept;
  EXPECT_GE(first, WinMmDriver::kQueueMargin);
  // The bound is the margin, the transmission time and at most one poll step. MIDI carries 3125
  // bytes a second (31250 baud, ten bits a byte), so 11 bytes take 11 * 1000 / 3125 = 3 ms in
  // integer arithmetic.
  EXPECT_LE(first, WinMmDriver::kQueueMargin + 11 * 1000 / 3125 + WinMmDriver::kQueuePoll);
  (void)port.SendShort(0x80, 60, 0);
  // Once a wait has run out, later messages must not wait for the same stuck one, or every note
  // would lag by the full bound.
  EXPECT_EQ(fake.slept, first) << "the second note waited again";
}

TEST_F(WinMmDriverTest, CloseLetsAQueuedMessageReachTheDeviceFirst) {
  fake.outputs = {{u"Slow", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 30}};
  OpenFirst();
  port.ScaleTuningMessage = BuildScaleTuning(kEqualTemperament);
  // 22 bytes are eight of header and address, twelve note offsets, the checksum and F7.
  ASSERT_EQ(port.SendExclusive(port.TuningHeader, port.ScaleTuningMessage.data(), 22), MmResult::NoError);
  port.Close();
  ASSERT_EQ(fake.wire.size(), 2u);
  // 26 characters cover "0: " and the first eight bytes, up to where the tuning values begin.
  EXPECT_EQ(fake.wire[0].substr(0, 26), "0: F0 41 10 42 12 40 11 40");
  EXPECT_EQ(fake.wire[1], "0: close");
  EXPECT_EQ(fake.OpenOutputs(), 0);
  EXPECT_GE(fake.slept, 30u);
  // The driver looks at the queue in steps of kQueuePoll, so it can overshoot the 30 ms by less
  // than one step.
  EXPECT_LT(fake.slept, 30u + WinMmDriver::kQueuePoll);
}

TEST_F(WinMmDriverTest, CloseResetsADeviceThatTakesNothingAndClosesItWithinTheBound) {
  fake.outputs = {{u"Stuck", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 0, true}};
  OpenFirst();
  port.SendGsReset();  // waits its 100 ms; the device still holds the message
  port.Close();
  // The GS reset is missing from the wire because the device never took it; the reset gives it
  // back, and only then can the close succeed.
  EXPECT_EQ(fake.wire, (Wire{"0: reset", "0: close"}));
  EXPECT_EQ(fake.OpenOutputs(), 0) << "the system refuses to close a device with a queued message";
  EXPECT_LE(fake.slept, WinMmDriver::kQueueMargin + 11 * 1000 / 3125 + WinMmDriver::kQueuePoll);
}

TEST_F(WinMmDriverTest, ResetHandsBackTheQueueSoThatCloseNeedNotWait) {
  fake.outputs = {{u"Stuck", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 0, true}};
  OpenFirst();
  port.SendGsReset();
  port.Reset();
  (void)port.SendShort(0xB0, 121, 0);
  port.Close();
  EXPECT_EQ(fake.wire, (Wire{"0: reset", "0: B0 79 00", "0: close"}));
  // After Reset nothing is queued any more, so neither the controller message nor Close has a
  // reason to wait.
  EXPECT_EQ(fake.slept, 0u);
}

// The user picks another device while the old one still holds a temperament it never took.
TEST_F(WinMmDriverTest, ASwitchResetsAndClosesTheOldDeviceHoldingAMessageBeforeTheNewOneOpens) {
  fake.outputs = {{u"Stuck", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 0, true},
                  {u"SC-88Pro"}};
  OpenFirst();
  (void)port.SendScaleTuning();
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  PlayerState state;
  testing::RecordingView view;
  testing::RecordingStatus status;
  testing::RecordingNotifier notifier;
  NoteEngine engine{port, state, catalogue, view, status};
  SwitchDevice(port, engine, 1, state, status, notifier);

  // Fatal on a wrong count, since the checks below index up to entry 4.
  ASSERT_EQ(fake.wire.size(), 5u) << ::testing::PrintToString(fake.wire);
  // The old device refuses the All Sound Off while it is busy with the message, as Windows
  // devices do, and is reset so that it can close.
  EXPECT_EQ(fake.wire[0], "0: reset");
  EXPECT_EQ(fake.wire[1], "0: close");
  EXPECT_EQ(fake.wire[2], "1: reset");
  EXPECT_EQ(fake.wire[3], std::string("1: ") + kGsResetWire);
  // The new device gets the temperament again after its GS reset; sent earlier, the reset would
  // wipe it out.
  EXPECT_EQ(fake.wire[4].substr(0, 26), "1: F0 41 10 42 12 40 11 40");
  EXPECT_EQ(fake.OpenOutputs(), 1) << "the old device is let go of";
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(WinMmDriverTest, AnOpenOutputIsClosedWithTheDriver) {
  fake.outputs = {{u"Slow", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 20}};
  {
    // The inner scope ends with the handle still open and the message still queued. `header` is
    // destroyed before `own`, so the driver's destructor has to finish the message without
    // touching the caller's header.
    WinMmDriver own(FakeWinMm::OutputCalls());
    MidiHandle handle = 0;
    ASSERT_EQ(own.Open(handle, 0), MmResult::NoError);
    MidiHeader header{kGsReset.data(), 11};
    (void)own.PrepareHeader(handle, header, kMidiHeaderSize);
    ASSERT_EQ(own.LongMsg(handle, header, kMidiHeaderSize), MmResult::NoError);
  }
  EXPECT_EQ(fake.wire, (Wire{std::string("0: ") + kGsResetWire, "0: close"}));
}

}  // namespace
}  // namespace tonewell
