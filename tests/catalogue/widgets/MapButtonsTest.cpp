/*
 * Checks the five map buttons: their place on the effect page, which one is checked after
 * start-up, and what a click does. The buttons run against the map numbers, so button n stands for
 * map 5 - n. A click changes the bank captions at once, but the driver hears of the new map only
 * with the next note.
 */
#include <QGroupBox>
#include <QRadioButton>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

class MapButtonsTest : public WindowFixture {
 protected:
  // The cast gives null when the widget found is not a radio button.
  QRadioButton* Radio(int n) const {
    return qobject_cast<QRadioButton*>(Find(QStringLiteral("RadioButton%1").arg(n)));
  }
};

TEST_F(MapButtonsTest, FiveMapsInTheirFrameOnTheEffectPage) {
  Start();
  auto* frame = qobject_cast<QGroupBox*>(Find(QStringLiteral("RadioGroup1")));
  EXPECT_EQ(frame->title(), QStringLiteral("マップ切り替え"));
  EXPECT_EQ(frame->geometry(), QRect(400, 335, 185, 153));
  EXPECT_EQ(frame->parentWidget(), form->page(2));
  struct Row {
    const char* caption;
    int top;
    int width;
  };
  const Row rows[] = {
      {"ＳＣ－８８５０マップ", 368, 153}, {"ＳＣ－８８Ｐｒｏマップ", 392, 129},
      {"ＳＣ－８８マップ", 416, 121},     {"ＳＣ－５５マップ", 440, 105},
      {"ＧＭ音源", 464, 81},
  };
  for (int n = 1; n <= 5; ++n) {
    const Row& row = rows[n - 1];
    EXPECT_EQ(Radio(n)->text(), QString::fromUtf8(row.caption)) << n;
    EXPECT_EQ(Radio(n)->geometry(), QRect(432, row.top, row.width, 17)) << n;
    // The page is the parent, not the frame, so the coordinates above count from the page's
    // corner.
    EXPECT_EQ(Radio(n)->parentWidget(), form->page(2)) << n;
  }
}

TEST_F(MapButtonsTest, StartUpChecksTheSavedMap) {
  // Without a saved map the default 4 applies, hence button 1.
  const std::pair<std::optional<int>, int> cases[] = {
      {std::nullopt, 1}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}};
  for (const auto& [saved, checked] : cases) {
    SCOPED_TRACE(checked);
    Start(saved);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(Radio(n)->isChecked(), n == checked) << n;
  }
}

TEST_F(MapButtonsTest, ChoosingAMapRewritesTheCaptionsAndWaitsForTheNextNote) {
  Start();
  Click(Radio(5));
  EXPECT_TRUE(Radio(5)->isChecked());
  EXPECT_FALSE(Radio(1)->isChecked());
  // Bank button 130 is bank 1, which has no name in map 0, so nothing follows the colon.
  EXPECT_EQ(Button(130)->accessibleName(), QStringLiteral("1: "));
  EXPECT_TRUE(driver.Log().empty());

  // Plays a note under map 0 before the next choice, so that both maps show in the played notes.
  Click(Button(1));
  Click(Radio(3));
  EXPECT_EQ(Button(130)->accessibleName(), QStringLiteral("1: "));
  // Button 137 is bank 137 - 129 = 8, which map 2 names for program 1.
  EXPECT_EQ(Button(137)->accessibleName(), QStringLiteral("8: Piano 1w"));
  Click(Button(1));
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m0", "off 60", "on 60 p1 b0 m2",
                                                   "off 60"}));
}

}  // namespace
}  // namespace tonewell::testing
