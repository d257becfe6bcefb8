/*
 * Checks the four effect buttons: where they stand, which one is down, and the exact driver calls
 * and waits that a click leaves in the log. The expected sequences come from one table, and the
 * whole log is compared with them, so earlier entries must be cleared before the click under test.
 */
#include <QToolButton>

#include "ShapingFixture.h"

namespace tonewell::testing {
namespace {

// The byte before F7 makes address, data and itself add up to a multiple of 128: 40 41 22 01 gives
// 164, and 5C (92) brings it to 256. With 00 as data the sum is 163, hence 5D.
const std::string kAssignOn = "LongMsg(h1,F0 41 10 42 12 40 41 22 01 5C F7)";
const std::string kAssignOff = "LongMsg(h1,F0 41 10 42 12 40 41 22 00 5D F7)";
const std::string kPrepare = "PrepareHeader(h1,64)";

struct Preset {
  const char* button;
  const char* caption;
  int top;
  std::vector<std::string> sent;
};

const Preset kPresets[] = {
    {"SpeedButton1", "EFX off", 32, {kPrepare, kAssignOff, "Sleep(100)"}},
    {"SpeedButton2", "Distortion(EFX)", 72,
     {kPrepare, "LongMsg(h1,F0 41 10 42 12 40 03 00 01 11 2B F7)", "Sleep(100)", kPrepare, kAssignOn}},
    {"SpeedButton3", "Comperssor(EFX)", 112,
     {kPrepare, "LongMsg(h1,F0 41 10 42 12 40 03 00 01 30 0C F7)", "Sleep(100)", kPrepare, kAssignOn}},
    {"SpeedButton4", "Phaser(EFX)", 152,
     {kPrepare, "LongMsg(h1,F0 41 10 42 12 40 03 00 01 20 1C F7)", "Sleep(100)", kPrepare, kAssignOn}},
};

using EffectButtonsTest = ShapingFixture;

TEST_F(EffectButtonsTest, ButtonsStandInOneColumnWithEffectOffDown) {
  for (const Preset& preset : kPresets) {
    auto* button = Find<QToolButton>(preset.button);
    EXPECT_EQ(button->text().toStdString(), preset.caption) << preset.button;
    EXPECT_EQ(button->geometry(), QRect(360, preset.top, 121, 17)) << preset.button;
    // Only the first row, EFX off, stands at 32.
    EXPECT_EQ(button->isChecked(), preset.top == 32) << preset.button;
  }
  EXPECT_TRUE(driver.Log().empty());
}

TEST_F(EffectButtonsTest, EveryButtonSendsItsMessagesWithThePauseBetween) {
  for (const Preset& preset : kPresets) {
    SCOPED_TRACE(preset.caption);
    driver.ClearLog();
    Click(preset.button);
    EXPECT_EQ(driver.Log(), preset.sent);
    for (const Preset& other : kPresets) {
      // Comparing addresses makes the clicked row the only one expected down.
      EXPECT_EQ(Find<QAbstractButton>(other.button)->isChecked(), &other == &preset) << other.button;
    }
  }
}

TEST_F(EffectButtonsTest, AnotherEffectIsAssignedAgainAndTheDownButtonSendsAgain) {
  Click("SpeedButton4");
  driver.ClearLog();
  Click("SpeedButton3");
  EXPECT_EQ(driver.Log(), kPresets[2].sent);

  driver.ClearLog();
  Click("SpeedButton3");
  EXPECT_EQ(driver.Log(), kPresets[2].sent);
}

TEST_F(EffectButtonsTest, NoDeviceStillEndsAsSentWithoutAMessage) {
  driver.ScriptOpen(1, std::vector<MmResult>(6, MmResult::Allocated));
  form->ComboBox1Change(1);
  // Boxes raised by the device switch do not count, only those from the click.
  notifier.messages.clear();
  Click("SpeedButton2");
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(StatusText().toStdString(), kSent);
}

}  // namespace
}  // namespace tonewell::testing
