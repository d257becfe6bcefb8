/*
 * Clicks the translucency button and moves its slider in a started window, then reads the
 * resulting window opacity. The slider's value shows in its label at once, but reaches the opacity
 * only while translucency is on. Switching off restores 255 and leaves the slider alone, so
 * switching on again takes whatever position it has by then.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

class TranslucencyTest : public WindowFixture {
 protected:
  // The controls are looked up after Start because they belong to the form it creates; the
  // pointers don't own them.
  void SetUp() override {
    Start();
    button = Find<QPushButton>("Button258");
    slider = Find<QScrollBar>("ScrollBar14");
    label43 = Find<QLabel>("Label43");
  }

  void Toggle() { QTest::mouseClick(button, Qt::LeftButton); }

  // The window's constant alpha as the user sees it: 255 opaque, 0 fully transparent.
  int Alpha() const { return qRound(form->windowOpacity() * 255); }

  QPushButton* button = nullptr;
  QScrollBar* slider = nullptr;
  QLabel* label43 = nullptr;
};

TEST_F(TranslucencyTest, StartsOpaqueWithTheSliderAt127) {
  EXPECT_EQ(Alpha(), 255);
  EXPECT_EQ(button->text(), QStringLiteral("半透明化"));
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 255);
  EXPECT_EQ(slider->value(), 127);
  EXPECT_EQ(label43->text(), QStringLiteral("127"));
  EXPECT_EQ(Find<QLabel>("Label42")->text(), QStringLiteral("半透明度="));
}

TEST_F(TranslucencyTest, SliderMovedWhileOpaqueChangesOnlyTheLabel) {
  slider->setValue(30);
  EXPECT_EQ(label43->text(), QStringLiteral("30"));
  EXPECT_EQ(Alpha(), 255);
}

TEST_F(TranslucencyTest, SliderMovedWhileTranslucentChangesTheOpacityAtOnce) {
  Toggle();
  EXPECT_EQ(Alpha(), 127);
  EXPECT_EQ(button->text(), QStringLiteral("非透明化"));
  slider->setValue(40);
  EXPECT_EQ(Alpha(), 40);
  EXPECT_EQ(label43->text(), QStringLiteral("40"));
}

TEST_F(TranslucencyTest, SwitchedOnAtTheEndsOfTheSlider) {
  for (const int position : {0, 255}) {
    SCOPED_TRACE(position);
    slider->setValue(position);
    Toggle();
    EXPECT_EQ(Alpha(), position);
    EXPECT_EQ(button->text(), QStringLiteral("非透明化"));
    // Switches off again, so that the next position is also set while opaque and its click
    // switches on.
    Toggle();
  }
}

TEST_F(TranslucencyTest, OffAndOnAgainTakesTheSlidersPosition) {
  Toggle();
  Toggle();
  EXPECT_EQ(Alpha(), 255);
  EXPECT_EQ(button->text(), QStringLiteral("半透明化"));
  Toggle();
  EXPECT_EQ(Alpha(), 127);

  Toggle();
  // Moved while opaque: the new position must wait for the next click.
  slider->setValue(200);
  EXPECT_EQ(Alpha(), 255);
  Toggle();
  EXPECT_EQ(Alpha(), 200);
}

TEST_F(TranslucencyTest, FocusedSliderFollowsTheKeysAsTheOtherSlidersDo) {
  Toggle();
  Focus(slider);
  // Left, up and Page Up make the window more transparent, right, down and Page Down more
  // opaque, in steps of one.
  const std::pair<Qt::Key, int> keys[] = {
      {Qt::Key_Right, 128}, {Qt::Key_Down, 129}, {Qt::Key_PageDown, 130}, {Qt::Key_Left, 129},
      {Qt::Key_Up, 128},    {Qt::Key_PageUp, 127}, {Qt::Key_End, 255},   {Qt::Key_Right, 255},
      {Qt::Key_Home, 0},    {Qt::Key_Left, 0},
  };
  // Each key starts from the position the one before left, beginning at 127; after End and Home,
  // one more step must stay at 255 and 0.
  for (const auto& [key, position] : keys) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    // Sent to whichever widget has the focus, so the test also fails if the slider did not take
    // it.
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(label43->text(), QString::number(position));
    EXPECT_EQ(Alpha(), position);
  }
}

}  // namespace
}  // namespace tonewell::testing
