/*
 * Checks the eight temperament buttons through their place, the messages they send and what the
 * user is told. kRows holds the expected message of each button, and TuningSend wraps it in the
 * driver calls and waits that belong to one send. The later tests pick rows by index, so
 * reordering the table changes what they compare. They also cover a repeated click, failing sends
 * and a switch of device.
 */
#include <QToolButton>
#include <numeric>

#include "ShapingFixture.h"

namespace tonewell::testing {
namespace {

// checksum repeats the last byte but one of message, so that the sent byte is also checked as a
// number.
struct Row {
  const char* button;
  const char* caption;
  int top;
  const char* message;
  std::uint8_t checksum;
};

// Top to bottom as they stand on the page, each with the checksum the table gives for it.
const Row kRows[] = {
    {"SpeedButton5", "平均律", 32,
     "F0 41 10 42 12 40 11 40 40 40 40 40 40 40 40 40 40 40 40 40 6F F7", 0x6F},
    {"SpeedButton6", "純正律（Ｃ）", 72,
     "F0 41 10 42 12 40 11 40 40 38 44 50 32 3E 36 42 4E 30 4E 34 7B F7", 0x7B},
    {"SpeedButton7", "ピタゴラス音律", 112,
     "F0 41 10 42 12 40 11 40 40 4E 44 3A 48 3E 4C 42 38 46 3C 4A 4B F7", 0x4B},
    {"SpeedButton8", "ミーントーン音律", 152,
     "F0 41 10 42 12 40 11 40 40 27 39 4B 32 44 2B 3C 24 4B 47 2E 43 F7", 0x43},
    {"SpeedButton9", "キルンベルガー音律", 192,
     "F0 41 10 42 12 40 11 40 40 36 39 3A 32 3E 36 3C 38 35 3C 34 47 F7", 0x47},
    {"SpeedButton10", "ヴェルクマイスター音律", 232,
     "F0 41 10 42 12 40 11 40 40 36 38 3A 36 3E 34 3C 38 34 3C 38 43 F7", 0x43},
    {"SpeedButton12", "ヨトラの最適音律", 272,
     "F0 41 10 42 12 40 11 40 40 39 3C 39 37 40 3A 3F 35 37 3C 36 33 F7", 0x33},
    {"SpeedButton11", "アラビア音律", 312,
     "F0 41 10 42 12 40 11 40 3A 6D 3E 34 0D 38 6B 3C 6F 40 36 0F 76 F7", 0x76},
};

// One send leaves four log entries, a number the device switch test relies on. Unlike the effect
// buttons, it waits before the long message as well as after it.
std::vector<std::string> TuningSend(const std::string& message) {
  return {"PrepareHeader(h1,64)", "Sleep(300)", "LongMsg(h1," + message + ")", "Sleep(1000)"};
}

class TemperamentButtonsTest : public ShapingFixture {
 protected:
  // Returns each button that is down, in table order, so comparing with a list of one shows both
  // that this button is down and that no other is.
  std::vector<QAbstractButton*> CheckedButtons() const {
    std::vector<QAbstractButton*> down;
    for (const Row& row : kRows) {
      if (auto* b = Find<QAbstractButton>(row.button); b->isChecked()) down.push_back(b);
    }
    return down;
  }
};

TEST_F(TemperamentButtonsTest, ButtonsStandInOneColumnWithEqualTemperamentDown) {
  for (const Row& row : kRows) {
    auto* button = Find<QToolButton>(row.button);
    EXPECT_EQ(button->text().toStdString(), row.caption) << row.button;
    EXPECT_EQ(button->geometry(), QRect(504, row.top, 121, 17)) << row.button;
  }
  EXPECT_EQ(CheckedButtons(), std::vector<QAbstractButton*>{Find<QAbstractButton>("SpeedButton5")});
  // Equal temperament is shown as chosen without having been sent.
  EXPECT_TRUE(driver.Log().empty());
}

TEST_F(TemperamentButtonsTest, EveryButtonSendsItsRowWithTheTuningWaits) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.caption);
    driver.ClearLog();
    Click(row.button);
    EXPECT_EQ(driver.Log(), TuningSend(row.message));

    const std::vector<std::uint8_t> sent = driver.LongMessages().back();
    ASSERT_EQ(sent.size(), 22u);
    // Of the 22 bytes, 5 to 7 are the address, 8 to 19 the twelve values, 20 the checksum and 21
    // the closing F7. For equal temperament the address and values add up to 913, which is 17
    // above a multiple of 128, so the checksum is 111, or 6F.
    EXPECT_EQ(sent[20], row.checksum);
    // Address, the twelve values and the checksum add up to a multiple of 128.
    EXPECT_EQ(std::accumulate(sent.begin() + 5, sent.begin() + 21, 0) % 128, 0);

    EXPECT_EQ(CheckedButtons(), std::vector<QAbstractButton*>{Find<QAbstractButton>(row.button)});
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(StatusText().toStdString(), kSent);
  }
}

TEST_F(TemperamentButtonsTest, ClickingTheButtonThatIsDownSendsAgain) {
  Click("SpeedButton5");
  Click("SpeedButton5");
  // The log is not cleared between the clicks, so it must hold two full sends, one after the
  // other.
  const auto equal = TuningSend(kRows[0].message);
  std::vector<std::string> twice = equal;
  twice.insert(twice.end(), equal.begin(), equal.end());
  EXPECT_EQ(driver.Log(), twice);
  EXPECT_TRUE(Find<QAbstractButton>("SpeedButton5")->isChecked());
}

TEST_F(TemperamentButtonsTest, SendResultChoosesTheMessageBox) {
  struct Case {
    MmResult result;
    std::vector<std::string> boxes;
  };
  // Four results have a box of their own. StillPlaying is an error code too, but it passes as
  // silently as NoError.
  const Case cases[] = {
      {MmResult::NotReady, {"error1"}},     {MmResult::Unprepared, {"error2"}},
      {MmResult::InvalidHandle, {"error3"}}, {MmResult::InvalidParam, {"error4"}},
      {MmResult::NoError, {}},              {MmResult::StillPlaying, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.result));
    notifier.messages.clear();
    // The loop clicks the same button each time, and without clearing, the log would still hold
    // the sends of earlier cases.
    driver.ClearLog();
    driver.ScriptLongMsg({c.result});
    Click("SpeedButton7");
    EXPECT_EQ(notifier.messages, c.boxes);
    EXPECT_EQ(StatusText().toStdString(), kSent);
    // The message stays built and the button stays down, whatever the module answered.
    EXPECT_EQ(driver.Log(), TuningSend(kRows[2].message));
    EXPECT_TRUE(Find<QAbstractButton>("SpeedButton7")->isChecked());
  }
}

TEST_F(TemperamentButtonsTest, DeviceSwitchSendsTheLastTemperamentAgain) {
  form->ComboBox1Change(1);
  // No button has been clicked yet, so the switch sends the temperament that was down from the
  // start.
  EXPECT_EQ(HexBytes(driver.LongMessages().back()), kRows[0].message);

  Click("SpeedButton7");
  driver.ClearLog();
  form->ComboBox1Change(0);
  const std::vector<std::string>& log = driver.Log();
  // Guards the step back by four below, which would leave the vector if the log were shorter.
  // Entries that the switch logs before the send are not checked.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
            (std::vector<std::string>{"PrepareHeader(h3,64)", "Sleep(300)",
                                      "LongMsg(h3," + std::string(kRows[2].message) + ")",
                                      "Sleep(1000)"}));
}

}  // namespace
}  // namespace tonewell::testing
