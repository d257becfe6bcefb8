/*
 * Checks what a device switch sends, in what order and to which handle, by running SwitchDevice
 * over a recording driver and comparing its log with the expected text. Port, engine and player
 * state are shared by the switch and the notes, so a test can hold notes first and see where their
 * ends go. GoogleTest builds the fixture anew for each test, with the first device already open
 * and the log empty. The last two tests need no driver: they check the texts for open results and
 * the checksum of GS messages.
 */
#include <gtest/gtest.h>

#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/DeviceSwitch.h"
#include "midi/ResultMessages.h"

namespace tonewell {
namespace {

using testing::RecordingDriver;
using testing::RecordingNotifier;
using testing::RecordingStatus;
using testing::RecordingView;
using Log = std::vector<std::string>;

// The data bytes are twelve times 40, one for each note of the scale. The checksum 6F covers
// address and data: 40+11+40 and twelve times 40 make 913, which leaves 17 over a multiple of 128,
// and 128-17 is 111, or 6F.
constexpr const char* kEqualTuning =
    "LongMsg(h2,F0 41 10 42 12 40 11 40 40 40 40 40 40 40 40 40 40 40 40 40 6F F7)";

class DeviceSwitchTest : public ::testing::Test {
 protected:
  DeviceSwitchTest() {
    catalogue.BuildToneCatalogue();
    // Device 1 of the three gives no capabilities and drops out of the list, so list position 1
    // means driver device 2. This keeps a mix-up of position and device number from passing
    // unseen.
    driver.FailCapabilities(1);
    port.FillDeviceList();
    EXPECT_EQ(port.OpenDevice(0), MmResult::NoError);
    // A bare count with no note held in the engine: the switch must bring it to 0, yet has no
    // note-offs to send for it.
    state.SoundingNotes = 3;
    // Drops the entries of the first open, so that a test's log begins with its own calls.
    driver.ClearLog();
  }
  RecordingDriver driver{3};
  MidiPort port{driver, driver.sleeper()};
  PlayerState state;
  RecordingStatus status;
  RecordingNotifier notifier;
  ToneCatalogue catalogue;
  RecordingView view;
  // The engine reports to a status of its own, so its texts about sounding notes stay out of the
  // list of switch texts in `status`.
  RecordingStatus engineStatus;
  // Declared last because it is built from the members above, and members are constructed in the
  // order of declaration.
  NoteEngine engine{port, state, catalogue, view, engineStatus};
};

TEST_F(DeviceSwitchTest, FullSequenceOnTheOldAndTheNewDevice) {
  // Short messages are logged as one number with the status byte lowest: 0x78B9 is B9 78 00,
  // controller 120 (All Sound Off) on channel 10. It must come before the close, while h1 can
  // still take it.
  SwitchDevice(port, engine, 1, state, status, notifier);
  EXPECT_EQ(driver.Log(), (Log{"ShortMsg(h1,0x78B9)", "Close(h1)", "Open(2)", "Reset(h2)",
                               "PrepareHeader(h2,64)", "LongMsg(h2,F0 41 10 42 12 40 00 7F 00 41 F7)",
                               "Sleep(200)", "PrepareHeader(h2,64)", "Sleep(300)", kEqualTuning,
                               "Sleep(1000)"}));
  EXPECT_EQ(port.CurrentDevice, 2);
  EXPECT_EQ(status.texts, (Log{"音源変更処理中", "<processed>", "音源初期化中", "<processed>",
                               "音源変更処理終了"}));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(state.SoundingNotes, 0);
}

// Keys held while the device changes: their notes end on the old device, after its channel-10
// All Sound Off and before it closes, and their releases reach neither device.
TEST_F(DeviceSwitchTest, NotesHeldAcrossTheSwitchEndOnTheOldDeviceAndTheirReleasesSendNothing) {
  // Note 60 is started twice and so is held twice. The switch must send two note-offs for it, and
  // they come in order of note number, not of pressing.
  for (int note : {60, 64, 60}) {
    state.Note = note;
    engine.StartNote();
  }
  driver.ClearLog();
  SwitchDevice(port, engine, 1, state, status, notifier);
  const Log log = driver.Log();
  // Stops the test here if the log is shorter, since begin() + 5 would run past its end.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(Log(log.begin(), log.begin() + 5),
            (Log{"ShortMsg(h1,0x78B9)", "ShortMsg(h1,0x7F3C80)", "ShortMsg(h1,0x7F3C80)",
                 "ShortMsg(h1,0x7F4080)", "Close(h1)"}));

  // The same note pressed again on the new device is its own and ends with its own release;
  // the releases of the keys held through the switch then send nothing.
  driver.ClearLog();
  state.Note = 60;
  engine.StartNote();
  engine.StopNote();
  const Log played = driver.Log();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), "ShortMsg(h2,0x7F3C80)");
  driver.ClearLog();
  // Three releases for the three presses made before the switch, in another order than they were
  // pressed. Each uses up one press that the switch has already ended.
  for (int note : {64, 60, 60}) {
    state.Note = note;
    engine.StopNote();
  }
  EXPECT_EQ(driver.Log(), Log{});
  EXPECT_EQ(engineStatus.current, "発音停止中");
  // A release nothing was held for still goes out, as it always has.
  engine.StopNote();
  EXPECT_EQ(driver.Log(), Log{"ShortMsg(h2,0x7F3C80)"});
}

TEST_F(DeviceSwitchTest, FailedOpenShowsOneMessageAndTheSequenceGoesOn) {
  // Six failures, as many as the opens counted below; with fewer, a later try could succeed and no
  // message would appear.
  driver.ScriptOpen(2, std::vector<MmResult>(6, MmResult::LastError));
  SwitchDevice(port, engine, 1, state, status, notifier);
  // The second text comes from the tuning, which is still sent though no device opened; error3 is
  // the box for InvalidHandle in the table of tuning results.
  EXPECT_EQ(notifier.messages, (Log{"ＭＩＤＩデバイスが開けません", "error3"}));
  EXPECT_EQ(driver.Count("Open"), 6);
  EXPECT_EQ(driver.Count("Reset"), 1);
  EXPECT_EQ(status.current, "音源変更処理終了");
}

TEST_F(DeviceSwitchTest, DriversNoteFollowsTheFailureOnItsOwnLineOrStandsAloneAfterAnOpen) {
  driver.SetOpenNote("音声出力が見つかりません。");
  driver.ScriptOpen(2, std::vector<MmResult>(6, MmResult::NoDriver));
  SwitchDevice(port, engine, 1, state, status, notifier);
  EXPECT_EQ(notifier.messages,
            (Log{"ＭＩＤＩデバイスが開けません\n音声出力が見つかりません。", "error3"}));

  // The notifier keeps its messages from one switch to the next. The six scripted failures are
  // used up by now, so this open succeeds and the note stands without a failure text.
  notifier.messages.clear();
  driver.SetOpenNote("代わりの音で鳴らします。");
  SwitchDevice(port, engine, 1, state, status, notifier);
  EXPECT_EQ(notifier.messages, (Log{"代わりの音で鳴らします。"}));
  EXPECT_EQ(status.current, "音源変更処理終了");
}

TEST_F(DeviceSwitchTest, TuningSendResultsChooseTheirMessageBox) {
  // An empty optional stands for a result that shows no box, which includes StillPlaying and the
  // plain Error.
  const std::vector<std::pair<MmResult, std::optional<std::string>>> cases = {
      {MmResult::NotReady, "error1"},     {MmResult::Unprepared, "error2"},
      {MmResult::InvalidHandle, "error3"}, {MmResult::InvalidParam, "error4"},
      {MmResult::NoError, std::nullopt},  {MmResult::StillPlaying, std::nullopt},
      {MmResult::Error, std::nullopt},
  };
  for (const auto& [result, message] : cases) {
    notifier.messages.clear();
    // The GS reset's send result is never looked at; the second send is the tuning.
    driver.ScriptLongMsg({MmResult::NotReady, result});
    SwitchDevice(port, engine, 0, state, status, notifier);
    EXPECT_EQ(notifier.messages, message ? Log{*message} : Log{}) << Code(result);
    EXPECT_EQ(status.current, "音源変更処理終了");
  }
}

TEST_F(DeviceSwitchTest, ChoosingTheDeviceThatWentAwayAgainOpensItAfresh) {
  driver.LoseOpenDevices();
  // The loss shows in the port through a send, so one note-on goes out before DeviceLost is asked.
  port.SendShort(0x90, 60, 100);
  ASSERT_TRUE(port.DeviceLost());
  driver.ClearLog();
  SwitchDevice(port, engine, 0, state, status, notifier);
  EXPECT_EQ(driver.Log().front(), "ShortMsg(h1,0x78B9)") << "the old handle still gets its All Sound Off";
  EXPECT_FALSE(port.DeviceLost());
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DeviceSwitchTest, CarriesTheLastBuiltTemperamentOver) {
  port.ScaleTuningMessage = BuildScaleTuning({64, 78, 68, 58, 72, 62, 76, 66, 56, 70, 60, 74});
  SwitchDevice(port, engine, 0, state, status, notifier);
  // The GS reset comes first and the tuning second. The reverse order would let the reset undo the
  // temperament.
  const auto sent = driver.LongMessages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(testing::HexBytes(sent[1]),
            "F0 41 10 42 12 40 11 40 40 4E 44 3A 48 3E 4C 42 38 46 3C 4A 4B F7");
}

TEST(ResultMessagesTest, StartupOpenResultsChooseTheirTexts) {
  // Codes 14, 20, 22 and 67 have no text of their own and take the general one; 14, 20 and 22 lie
  // right beside codes that do.
  const std::vector<std::pair<std::uint32_t, std::string>> cases = {
      {1, "ERROR"},        {2, "BADDEVICEID"}, {3, "NOTENABLED"},   {4, "ALLOCATED"},
      {5, "指定されたデバイス ハンドルが無効です。"},             {6, "NODRIVER"},
      {7, "メモリの割り当てまたはロックができません。"},         {8, "NOTSUPPORTED"},
      {9, "BADERRNUM"},    {10, "INVALFLAG"},  {11, "INVALPARAM"},  {12, "HANDLEBUSY"},
      {13, "INVALIDALIAS"}, {21, "LASTERROR"}, {14, "ＭＩＤＩデバイスが開けません"},
      {20, "ＭＩＤＩデバイスが開けません"},   {22, "ＭＩＤＩデバイスが開けません"},
      {67, "ＭＩＤＩデバイスが開けません"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(StartupOpenMessage(FromCode(code)), text) << code;
  }
}

TEST(GsMessageTest, ChecksumMakesAddressDataAndChecksumAMultipleOf128AndIsNever128) {
  // For the GS reset, 40+00+7F+00 is 191, 63 over a multiple of 128, so the checksum is 128-63 =
  // 65, or 41. A sum of 128 leaves nothing over and must give 0, because 128 does not fit a 7-bit
  // data byte.
  const std::vector<std::pair<std::vector<std::uint8_t>, std::uint8_t>> cases = {
      {{0x40, 0x00, 0x7F, 0x00}, 0x41},  // GS reset
      {{0x40, 0x40}, 0x00},              // sum 128
      {{0x00}, 0x00},
      {{0x7F}, 0x01},
  };
  for (const auto& [bytes, checksum] : cases) {
    EXPECT_EQ(RolandChecksum(bytes), checksum);
  }
}

}  // namespace
}  // namespace tonewell
