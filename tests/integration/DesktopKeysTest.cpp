// The computer keyboard on a real X server: keys go through the server's XTest extension
// and reach the window as a person's keys do.
#include <QAbstractItemView>
#include <QComboBox>

#include "DesktopFixture.h"

namespace tonewell::testing {
namespace {

class DesktopKeysTest : public DesktopFixture {};

TEST_F(DesktopKeysTest, ALetterKeyTappedOnTheServerPlaysAndEndsItsNote) {
  input.SetAutoRepeat(false);
  input.KeyDown("a");
  input.KeyUp("a");
  input.KeyDown("k");
  input.KeyUp("k");
  EXPECT_TRUE(WaitFor([&] { return Played().size() == 4; }));
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60", "on 72 p1 b0 m4", "off 72"}));
}

// The input list's popup takes the pointer and the keyboard while it is open; once an
// input is picked in it, the letter keys play again and never change the list.
TEST_F(DesktopKeysTest, AfterPickingAMidiInputWithThePointerTheLetterKeysStillPlay) {
  auto* list = Find<QComboBox>(QStringLiteral("ComboBox2"));
  ClickThroughServer(list);
  QAbstractItemView* view = list->view();
  ASSERT_TRUE(WaitFor([&] { return view->isVisible() && list->count() == 3; }));
  const QModelIndex keys = view->model()->index(list->findText(QStringLiteral("Keys")), 0);
  const QPoint at = view->viewport()->mapToGlobal(view->visualRect(keys).center());
  input.MoveTo(at.x(), at.y());
  input.ButtonDown();
  input.ButtonUp();
  ASSERT_TRUE(WaitFor([&] { return !view->isVisible() && list->currentText() == "Keys"; }));
  EXPECT_EQ(midiInput.log, (std::vector<std::string>{"Open(Keys)"}));

  input.SetAutoRepeat(false);
  input.KeyDown("a");
  input.KeyUp("a");
  input.KeyDown("p");  // would find "Pads" in the list
  input.KeyUp("p");
  EXPECT_TRUE(WaitFor([&] { return Played().size() == 2; }));
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  EXPECT_EQ(list->currentText(), "Keys");
  EXPECT_EQ(midiInput.log, (std::vector<std::string>{"Open(Keys)"}));
}

}  // namespace
}  // namespace tonewell::testing
