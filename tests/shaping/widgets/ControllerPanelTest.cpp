/*
 * Checks thirteen horizontal sliders against a table of positions, captions, start values and
 * controller bytes, by moving them, pressing keys and clicking their captions. What goes out is
 * read from the driver's record of short messages and compared as hex strings such as B0 5B 29.
 * ClearWire marks a starting point in that record and SentSinceClear returns what came after it,
 * so a check clears, acts and then compares. Some tests also start a note, because the slider
 * values travel with it.
 */
#include "ShapingFixture.h"

namespace tonewell::testing {
namespace {

// One slider as the page should show it, with the widget names that Find looks up. left and top
// belong to the bar; both labels stand 24 above it, the caption at the bar's left edge and the
// value at valueLeft.
struct Slider {
  const char* bar;
  int left;
  int top;
  const char* captionLabel;
  const char* caption;
  const char* valueLabel;
  int valueLeft;
  int start;
  const char* sentAtStartPlusOne;  // what moving one step up from the start sends, "" for none
};

// The bytes are status, controller and value in hex: ScrollBar3 starts at 40, so one step up sends
// 41, which is 29. ScrollBar1 is the velocity, which goes out inside a note-on and not as a
// controller, hence its empty string.
const Slider kSliders[] = {
    {"ScrollBar1", 24, 56, "Label14", "ベロシティー=", "Label15", 96, 100, ""},
    {"ScrollBar2", 24, 112, "Label16", "コーラス=", "Label17", 80, 0, "B0 5D 01"},
    {"ScrollBar3", 24, 168, "Label18", "リバーブ=", "Label19", 80, 40, "B0 5B 29"},
    {"ScrollBar4", 24, 224, "Label20", "モジュレーション=", "Label21", 120, 0, "B0 01 01"},
    {"ScrollBar5", 24, 280, "Label22", "パンポット=", "Label23", 88, 64, "B0 0A 41"},
    {"ScrollBar6", 24, 336, "Label26", "レゾナンス=", "Label27", 88, 64, "B0 47 41"},
    {"ScrollBar7", 24, 392, "Label28", "カットオフ=", "Label29", 80, 64, "B0 4A 41"},
    {"ScrollBar8", 24, 456, "Label30", "アタックタイム=", "Label31", 104, 64, "B0 49 41"},
    {"ScrollBar9", 192, 56, "Label32", "ディケイタイム=", "Label33", 280, 64, "B0 4B 41"},
    {"ScrollBar10", 192, 112, "Label34", "リリースタイム=", "Label35", 280, 64, "B0 48 41"},
    {"ScrollBar11", 192, 168, "Label36", "ビブラートレイト=", "Label37", 288, 64, "B0 4C 41"},
    {"ScrollBar12", 192, 224, "Label38", "ビブラートデプス=", "Label39", 288, 64, "B0 4D 41"},
    {"ScrollBar13", 192, 280, "Label40", "ビブラートディレイ=", "Label41", 296, 64, "B0 4E 41"},
};

// An empty string becomes an empty list, not a list holding one empty string, so it equals
// SentSinceClear when nothing went out.
std::vector<std::string> Sent(const char* bytes) {
  return *bytes == '\0' ? std::vector<std::string>{} : std::vector<std::string>{bytes};
}

class ControllerPanelTest : public ShapingFixture {
 protected:
  QScrollBar* Bar(const char* name) const { return Find<QScrollBar>(name); }
  std::string Text(const char* label) const { return Find<QLabel>(label)->text().toStdString(); }
  void Move(const char* bar, int position) { Bar(bar)->setValue(position); }
  // The count is taken after clearing the log, so SentSinceClear starts at the right place whether
  // or not ClearLog empties the short messages too.
  void ClearWire() { driver.ClearLog(); sent0_ = driver.ShortMessages().size(); }
  std::vector<std::string> SentSinceClear() const {
    const auto all = ShortBytes();
    return {all.begin() + static_cast<std::ptrdiff_t>(sent0_), all.end()};
  }

 private:
  std::size_t sent0_ = 0;
};

TEST_F(ControllerPanelTest, SlidersAndLabelsStandWhereDescribedAtTheirStartValues) {
  for (const Slider& s : kSliders) {
    SCOPED_TRACE(s.bar);
    QScrollBar* bar = Bar(s.bar);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->geometry(), QRect(s.left, s.top, 137, 17));
    EXPECT_EQ(bar->value(), s.start);
    EXPECT_EQ(Find<QLabel>(s.captionLabel)->pos(), QPoint(s.left, s.top - 24));
    EXPECT_EQ(Text(s.captionLabel), s.caption);
    EXPECT_EQ(Find<QLabel>(s.valueLabel)->pos(), QPoint(s.valueLeft, s.top - 24));
    EXPECT_EQ(Text(s.valueLabel), std::to_string(s.start));
  }
  // Showing the start values must not send them: up to here no controller may have gone out.
  EXPECT_TRUE(driver.ShortMessages().empty());
}

TEST_F(ControllerPanelTest, MovingASliderShowsItsValueAndSendsItsController) {
  struct Step {
    const char* bar;
    int position;
    const char* valueLabel;
    const char* sent;
  };
  // Each position differs from the slider's start value, because setting a value the bar already
  // has changes nothing and would send nothing. For example, 20 goes out as 14 and 100 as 64.
  const Step moves[] = {
      {"ScrollBar1", 0, "Label15", ""},          {"ScrollBar2", 127, "Label17", "B0 5D 7F"},
      {"ScrollBar3", 0, "Label19", "B0 5B 00"},  {"ScrollBar4", 1, "Label21", "B0 01 01"},
      {"ScrollBar5", 127, "Label23", "B0 0A 7F"}, {"ScrollBar6", 0, "Label27", "B0 47 00"},
      {"ScrollBar7", 20, "Label29", "B0 4A 14"}, {"ScrollBar8", 127, "Label31", "B0 49 7F"},
      {"ScrollBar9", 1, "Label33", "B0 4B 01"},  {"ScrollBar10", 63, "Label35", "B0 48 3F"},
      {"ScrollBar11", 65, "Label37", "B0 4C 41"}, {"ScrollBar12", 100, "Label39", "B0 4D 64"},
      {"ScrollBar13", 0, "Label41", "B0 4E 00"},
  };
  for (const Step& m : moves) {
    SCOPED_TRACE(m.bar);
    ClearWire();
    Move(m.bar, m.position);
    EXPECT_EQ(Text(m.valueLabel), std::to_string(m.position));
    EXPECT_EQ(SentSinceClear(), Sent(m.sent));
    // Only a real change counts: the same position again sends nothing.
    ClearWire();
    Move(m.bar, m.position);
    EXPECT_TRUE(SentSinceClear().empty());
  }

  // The next note carries every slider: the sound controllers in the engine's order, then
  // pan, modulation, reverb, chorus, and the velocity in the note-on.
  ClearWire();
  StartNote();
  const std::vector<std::string> sent = SentSinceClear();
  // Twelve controllers, one for each slider but the velocity, come first and the note-on last. The
  // three messages between them count towards the 16 but are not compared.
  ASSERT_EQ(sent.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 12),
            (std::vector<std::string>{"B0 4E 00", "B0 4D 64", "B0 4C 41", "B0 48 3F", "B0 4B 01",
                                      "B0 49 7F", "B0 47 00", "B0 4A 14", "B0 0A 7F", "B0 01 01",
                                      "B0 5B 00", "B0 5D 7F"}));
  // The first move above set the velocity to 0, so the note-on ends in 00.
  EXPECT_EQ(sent.back(), "90 3C 00");
}

// Position 20 is 14 in hex. The count by prefix shows that no second cutoff message with another
// value accompanies the note, and the second pass that the first note does not use the setting up.
TEST_F(ControllerPanelTest, CutoffStaysWithEveryLaterNote) {
  Move("ScrollBar7", 20);
  for (int note = 0; note < 2; ++note) {
    ClearWire();
    StartNote();
    const auto sent = SentSinceClear();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "B0 4A 14"), 1);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& m) { return m.rfind("B0 4A", 0) == 0; }),
              1);
  }
}

TEST_F(ControllerPanelTest, FocusedSliderFollowsTheKeysInStepsOfOne) {
  // The keys go to the focused widget, and a widget gets the focus only in an active window, so
  // the activation has to be waited for.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QScrollBar* reverb = Bar("ScrollBar3");
  reverb->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), reverb);
  // As on a desktop scroll bar: left, up and Page Up go down, right, down and Page Down up.
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_End, "B0 5B 7F"},     {Qt::Key_Home, "B0 5B 00"},  {Qt::Key_Home, ""},
      {Qt::Key_PageDown, "B0 5B 01"}, {Qt::Key_Right, "B0 5B 02"}, {Qt::Key_Down, "B0 5B 03"},
      {Qt::Key_Left, "B0 5B 02"},    {Qt::Key_Up, "B0 5B 01"},    {Qt::Key_PageUp, "B0 5B 00"},
      {Qt::Key_Left, ""},
  };
  // The steps build on each other, so their order matters: End goes to 127 and Home to 0, three
  // keys climb to 3 and three come back to 0. At 0 neither Home nor Left can change the value, so
  // nothing is sent.
  for (const auto& [key, sent] : keys) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    ClearWire();
    // The focus is asked for anew at each key, so a key that moved it off the slider would make
    // the later checks fail.
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(SentSinceClear(), Sent(sent));
  }
  EXPECT_EQ(Text("Label19"), "0");
}

TEST_F(ControllerPanelTest, CaptionClickResetsAMovedSliderOnly) {
  for (const Slider& s : kSliders) {
    SCOPED_TRACE(s.caption);
    ClearWire();
    Click(s.captionLabel);
    EXPECT_TRUE(SentSinceClear().empty()) << "already at its start value";

    // One step is enough to give the caption click something to reset; the start values lie
    // between 0 and 100, so there is room above each.
    Move(s.bar, s.start + 1);
    EXPECT_EQ(SentSinceClear(), Sent(s.sentAtStartPlusOne));
    ClearWire();
    Click(s.captionLabel);
    EXPECT_EQ(Bar(s.bar)->value(), s.start);
    EXPECT_EQ(Text(s.valueLabel), std::to_string(s.start));
    std::string reset = s.sentAtStartPlusOne;
    // The value is the two digits at offset 6: B0 5B 29 becomes B0 5B 28 for a start of 40. The
    // velocity's empty string stays empty, as its reset sends nothing either.
    if (!reset.empty()) reset.replace(6, 2, QString::asprintf("%02X", s.start).toStdString());
    EXPECT_EQ(SentSinceClear(), Sent(reset.c_str()));

    ClearWire();
    Click(s.captionLabel);
    EXPECT_TRUE(SentSinceClear().empty()) << "back at its start value";
  }
}

TEST_F(ControllerPanelTest, VelocityCaptionSendsNothingAndTheNextNoteTakesAHundred) {
  Move("ScrollBar1", 30);
  ClearWire();
  Click("Label14");
  EXPECT_EQ(Text("Label15"), "100");
  EXPECT_TRUE(SentSinceClear().empty());
  StartNote();
  // The note-on comes after the controllers, so it is the last message, and 64 is 100 in hex.
  EXPECT_EQ(SentSinceClear().back(), "90 3C 64");
}

}  // namespace
}  // namespace tonewell::testing
