/*
 * Starts and closes the main window against a recording driver and a settings file, and checks the
 * driver calls, the status texts, the messages to the user and what is kept between runs. Tests
 * that look at start-up itself use StartRecordingEverything, which leaves the driver's log whole;
 * the others use the fixture's Start. Settings and scripted driver failures have to be in place
 * before either is called, because the window takes them in as it starts. Tests of the saved state
 * then close the window and read the file back or start once more.
 */
#include <fstream>

#include <QComboBox>

#include "WindowFixture.h"

namespace tonewell {
namespace {

using Log = std::vector<std::string>;

class StartupTest : public testing::WindowFixture {
 protected:
  // Start-up without clearing the driver's log.
  void StartRecordingEverything() {
    form = std::make_unique<TForm1>(
        FormDependencies{driver, midiInput, driver.sleeper(), notifier, SettingsFile::Loaded(SettingsPath())});
    // Connected before FormCreate runs, since the start-up texts are emitted from there and a
    // later connection would miss them.
    QObject::connect(form.get(), &TForm1::statusTextChanged,
                     [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
    form->FormCreate();
  }
};

TEST_F(StartupTest, FirstStartOpensTheFirstDeviceResetsItAndSendsNothingElse) {
  StartRecordingEverything();
  // The whole log is compared, so one extra call anywhere fails the test. The order counts too:
  // the header is prepared before the long message goes out, and the wait follows it.
  EXPECT_EQ(driver.Log(), (Log{"GetDevCaps(0)", "GetDevCaps(1)", "Open(0)", "PrepareHeader(h1,64)",
                               "LongMsg(h1,F0 41 10 42 12 40 00 7F 00 41 F7)", "Sleep(100)"}));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(form->frameGeometry().width(), 788);
  EXPECT_EQ(form->frameGeometry().height(), 650);
  EXPECT_EQ(form->pos(), QPoint(0, 0));
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), "Device 0");
  EXPECT_EQ(form->state().Map, 4);
}

TEST_F(StartupTest, EveryStageShowsItsStatusText) {
  StartRecordingEverything();
  const Log stages = {"起動中", "音源の確保中", "音源の初期化中", "起動完了", "DLLが見つかりません"};
  // Only the last five texts are compared, so others may come before them. The size is unsigned
  // and is cast to give a signed iterator offset.
  Log tail(statusTexts.end() - static_cast<long>(stages.size()), statusTexts.end());
  EXPECT_EQ(tail, stages);
  EXPECT_EQ(StatusText(), "DLLが見つかりません");
}

TEST_F(StartupTest, MachineWithoutOutputsWarnsThenReportsTheFailedOpenAndComesUp) {
  driver.SetDevices({});
  StartRecordingEverything();
  EXPECT_EQ(notifier.messages, (Log{"ＭＩＤＩ音源がないのでこのソフトは利用できません", "BADDEVICEID"}));
  // The open is tried six times, yet the user gets a single message about it.
  EXPECT_EQ(driver.Count("Open"), 6);
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->count(), 0);
  EXPECT_EQ(StatusText(), "DLLが見つかりません");
}

TEST_F(StartupTest, OpenFailureAtStartUpIsReportedWithItsCodesText) {
  // Six failures, one for each try, so that no retry succeeds and the error reaches the user.
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::LastError));
  StartRecordingEverything();
  EXPECT_EQ(notifier.messages, (Log{"LASTERROR"}));
}

TEST_F(StartupTest, DriversNoteOnAFailedOpenFollowsTheCodesTextInTheSameBox) {
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::NoDriver));
  driver.SetOpenNote("音声出力が見つかりません。");
  StartRecordingEverything();
  EXPECT_EQ(notifier.messages, (Log{"NODRIVER\n音声出力が見つかりません。"}));
  EXPECT_EQ(StatusText(), "DLLが見つかりません");
}

TEST_F(StartupTest, ClosingWritesGeometryDeviceAndMapAndTheNextStartRestoresThem) {
  WriteSettings("[window]\nheight=600\nwidth=760\ntop=40\nleft=30\n[dev]\nmap=2\n[mine]\nx=1\n");
  driver.SetDevices({"Synth", "Port A", "Port B"});
  Start();
  // The file gives height, width, top and left; QRect takes left, top, width and height.
  EXPECT_EQ(form->frameGeometry(), QRect(30, 40, 760, 600));
  EXPECT_EQ(form->state().Map, 2);
  // The handler and the list are both given index 2, which is Port B.
  form->ComboBox1Change(2);
  Find<QComboBox>("ComboBox1")->setCurrentIndex(2);
  form->close();
  const std::string text = ReadSettings();
  EXPECT_NE(text.find("dev_num=2"), std::string::npos) << text;
  EXPECT_NE(text.find("gakki=Port B"), std::string::npos) << text;
  EXPECT_NE(text.find("map=2"), std::string::npos) << text;
  EXPECT_NE(text.find("x=1"), std::string::npos) << text;
  EXPECT_EQ(statusTexts.back(), "終了します");

  // The list has changed: a new port came before the saved one.
  driver.SetDevices({"Synth", "New port", "Port A", "Port B"});
  Start();
  // The saved name decides, not the saved number: dev_num=2 would now mean Port A, while Port B
  // has moved to 3.
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), "Port B");
  EXPECT_EQ(form->port().CurrentDevice, 3);
}

TEST_F(StartupTest, LinesAfterANulByteSurviveAStartAndAClose) {
  // The length is given because a string built from the bare literal would end at the leading NUL:
  // 1 byte for it, 7 for the section line and 7 for the key line make 15.
  const std::string kept("\0[mine]\nkeep=1\n", 15);
  // The temporary stream closes at the end of this statement, so the file is complete before Start
  // reads it.
  std::ofstream(SettingsPath(), std::ios::binary) << "[dev]\nmap=2\n" << kept;
  Start();
  EXPECT_EQ(form->state().Map, 2);
  form->close();
  EXPECT_NE(ReadSettings().find(kept), std::string::npos) << ReadSettings();
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedWithThePath) {
  Start();
  std::filesystem::create_directories(SettingsPath());  // a folder where the file should be
  form->close();
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].find(SettingsPath().string()), std::string::npos);
}

TEST_F(StartupTest, WindowSavedOnAScreenThatIsGoneComesBackToThePrimaryScreen) {
  struct Case {
    int left, top;
    QPoint expected;
  };
  // A lost window gives up both coordinates: at left -2000 the top of 100 would fit the screen,
  // but the position still becomes 0,0.
  const std::vector<Case> cases = {
      {5000, 4000, QPoint(0, 0)},   // wholly off every screen
      {-2000, 100, QPoint(0, 0)},
      {700, 500, QPoint(700, 500)},  // partly visible: kept
      // Partly visible above or left of the screen is seen on a real X server
      // (DesktopWindowTest): this platform pushes a framed window back onto its screen.
  };
  for (const Case& c : cases) {
    WriteSettings("[window]\nleft=" + std::to_string(c.left) + "\ntop=" + std::to_string(c.top) + "\n");
    Start();
    EXPECT_EQ(form->pos(), c.expected) << c.left << "," << c.top;
  }
}

TEST_F(StartupTest, StoredMapOutsideTheFiveMapsPlaysTheDefaultMap) {
  WriteSettings("[dev]\nmap=9\n");
  Start();
  form->engine().StartNote();
  const auto sent = driver.ShortMessages();
  // 0x0420B0 is controller 32 with value 4 on channel 1, so map 4, the one a first start has, is
  // played instead of 9.
  EXPECT_NE(std::find(sent.begin(), sent.end(), 0x0420B0u), sent.end());
}

}  // namespace
}  // namespace tonewell
