/*
 * Checks how computer-keyboard keys play notes in the window: repeats, chords, modifiers, focus
 * and loss of activation. SetUp() starts the fixture, and the tests send key events and compare
 * Played() with the expected on and off entries. Reading Played() does not empty the log, so an
 * expectation lists everything since the last driver.ClearLog().
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

class ComputerKeyboardTest : public WindowFixture {
 protected:
  void SetUp() override { Start(); }
  void Tap(Qt::Key key) {
    KeyDown(key);
    KeyUp(key);
  }
};

TEST_F(ComputerKeyboardTest, AHeldKeySoundsOnceHoweverItRepeats) {
  // The second pass adds the release that X11 puts before each repeated press; taking it for a
  // real one would end the note and start it again, giving more than one "on".
  for (bool releasePairs : {false, true}) {
    SCOPED_TRACE(releasePairs ? "X11 release and press pairs" : "repeated presses");
    driver.ClearLog();
    KeyDown(Qt::Key_A);
    for (int repeat = 0; repeat < 5; ++repeat) {
      if (releasePairs) KeyUp(Qt::Key_A, Qt::NoModifier, true);
      KeyDown(Qt::Key_A, Qt::NoModifier, true);
    }
    EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4"}));
    KeyUp(Qt::Key_A);
    EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  }
}

TEST_F(ComputerKeyboardTest, EachReleaseEndsItsOwnNoteOfAChord) {
  struct Case {
    Qt::Key firstUp;
    Qt::Key secondUp;
    Notes played;
  };
  // Both release orders are tried, so a rule that ends the oldest or the newest note first would
  // fail one of them.
  const Case cases[] = {
      {Qt::Key_A, Qt::Key_S, {"on 60 p1 b0 m4", "on 62 p1 b0 m4", "off 60", "off 62"}},
      {Qt::Key_S, Qt::Key_A, {"on 60 p1 b0 m4", "on 62 p1 b0 m4", "off 62", "off 60"}},
  };
  for (const Case& c : cases) {
    driver.ClearLog();
    KeyDown(Qt::Key_A);
    KeyDown(Qt::Key_S);
    // Read while both keys are down, because the text counts the notes held at that moment.
    EXPECT_EQ(Find(QStringLiteral("StatusPanel0"))->property("text").toString(),
              QStringLiteral("2 音　発音中"));
    KeyUp(c.firstUp);
    KeyUp(c.secondUp);
    EXPECT_EQ(Played(), c.played);
    EXPECT_EQ(Find(QStringLiteral("StatusPanel0"))->property("text").toString(),
              QStringLiteral("発音停止中"));
  }
}

TEST_F(ComputerKeyboardTest, ThirteenLettersPlayAnOctaveWhateverTheModifiers) {
  // In semitone order, so index i stands for note 60 + i: Key_A is 60, Key_W 61 and Key_K 72.
  const Qt::Key letters[] = {Qt::Key_A, Qt::Key_W, Qt::Key_S, Qt::Key_E, Qt::Key_D,
                             Qt::Key_F, Qt::Key_T, Qt::Key_G, Qt::Key_Y, Qt::Key_H,
                             Qt::Key_U, Qt::Key_J, Qt::Key_K};
  for (int i = 0; i < 13; ++i) {
    driver.ClearLog();
    Tap(letters[i]);
    const std::string note = std::to_string(60 + i);
    EXPECT_EQ(Played(), (Notes{"on " + note + " p1 b0 m4", "off " + note}))
        << char(letters[i]);
  }

  struct Variant {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  // The key code is the same throughout while text and modifiers differ; Caps Lock shows only in
  // the text. A lookup by text would miss the control character that Ctrl gives.
  const Variant variants[] = {
      {"Shift", Qt::ShiftModifier, "A"},
      {"Ctrl", Qt::ControlModifier, "\x01"},
      {"Caps Lock", Qt::NoModifier, "A"},
      {"lower case", Qt::NoModifier, "a"},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    driver.ClearLog();
    KeyDown(Qt::Key_A, v.modifiers, false, QString::fromLatin1(v.text));
    KeyUp(Qt::Key_A, v.modifiers, false, QString::fromLatin1(v.text));
    EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  }
  // A letter and a digit outside the thirteen send nothing.
  driver.ClearLog();
  Tap(Qt::Key_Z);
  Tap(Qt::Key_1);
  EXPECT_TRUE(Played().empty());
}

// A focused page button lends its program or bank to the note, even for a key that plays
// nothing; other controls lend nothing. Program 7 is chosen first.
TEST_F(ComputerKeyboardTest, AFocusedPageButtonSelectsBeforeTheNote) {
  struct Case {
    const char* focused;
    Qt::Key key;
    const char* selection;
  };
  // Button5 replaces program 7, while Button130 changes only the bank. Key_1 plays no note, yet
  // the selection has to change, which is why the check below uses the on-screen key.
  const Case cases[] = {
      {"Button5", Qt::Key_A, "p5 b0"},        {"Button130", Qt::Key_A, "p7 b1"},
      {"Button257", Qt::Key_A, "p7 b0"},      {"Button258", Qt::Key_A, "p7 b0"},
      {"ScrollBar1", Qt::Key_A, "p7 b0"},     {"RadioButton1", Qt::Key_A, "p7 b0"},
      {"Button5", Qt::Key_1, "p5 b0"},        {"Button130", Qt::Key_Space, "p7 b1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.focused << " key " << c.key);
    Start();
    Click(Button(7));
    Focus(Find(QString::fromLatin1(c.focused)));
    driver.ClearLog();
    Tap(c.key);
    // The note of the on-screen keyboard then plays what the selection has become.
    driver.ClearLog();
    Click(Find(QStringLiteral("Shape22")));
    EXPECT_EQ(Played(), (Notes{std::string("on 60 ") + c.selection + " m4",
                                                      "off 60"}));
  }
  // The loop throws away what the letter itself played; this part checks that the letter's own
  // note already carries the new program.
  Start();
  Focus(Button(5));
  Tap(Qt::Key_A);
  EXPECT_EQ(Played(), (Notes{"on 60 p5 b0 m4", "off 60"}));
}

TEST_F(ComputerKeyboardTest, AReleaseWhosePressWentElsewhereStillEndsTheNote) {
  // No press came before: the "off" is expected even though no note is held.
  KeyUp(Qt::Key_K);
  EXPECT_EQ(Played(), (Notes{"off 72"}));
  KeyDown(Qt::Key_K);
  KeyUp(Qt::Key_K);
  EXPECT_EQ(Played(), (Notes{"off 72", "on 72 p1 b0 m4", "off 72"}));
}

TEST_F(ComputerKeyboardTest, TheDeviceListPlaysLettersAndTakesNoKey) {
  auto* comboBox1 = qobject_cast<QComboBox*>(Find(QStringLiteral("ComboBox1")));
  // With a second entry to move to, a key that reached the list could change the index.
  ASSERT_EQ(comboBox1->count(), 2);
  ASSERT_EQ(comboBox1->currentIndex(), 0);
  Focus(comboBox1);
  Tap(Qt::Key_A);
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));

  // "D" would find "Device 1"; the rest would step through the list or open it.
  for (Qt::Key key : {Qt::Key_D, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Space,
                      Qt::Key_F4, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    Tap(key);
  }
  // Alt+Down is a usual shortcut for opening a combo box's list, hence the check that the view
  // stays hidden.
  KeyDown(Qt::Key_Down, Qt::AltModifier);
  KeyUp(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(comboBox1->currentIndex(), 0);
  EXPECT_FALSE(comboBox1->view()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), comboBox1);
  EXPECT_EQ(driver.Count("Close"), 0);
  EXPECT_EQ(driver.Count("Open"), 0);

  // Tab still leads on to the next control.
  Tap(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find(QStringLiteral("Button257")));
  EXPECT_EQ(comboBox1->currentIndex(), 0);
}

TEST_F(ComputerKeyboardTest, LeavingTheWindowEndsTheHeldNotes) {
  KeyDown(Qt::Key_A);
  KeyDown(Qt::Key_S);
  QWidget other;
  other.show();
  other.activateWindow();
  // Activation arrives asynchronously, so the test waits for it. Neither key is released: both
  // "off" entries have to come from the window losing activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "on 62 p1 b0 m4", "off 60",
                                                   "off 62"}));
  EXPECT_EQ(Find(QStringLiteral("StatusPanel0"))->property("text").toString(),
            QStringLiteral("発音停止中"));

  // Back in the window, the keys are free again: a press sounds.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  driver.ClearLog();
  // Key_A never got its release, so this press would stay silent if the key still counted as held.
  KeyDown(Qt::Key_A);
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4"}));
}

}  // namespace
}  // namespace tonewell::testing
