// The window closed by the window manager, as by a click on its close button, on a real X
// server, with a letter key held down.
#include <algorithm>

#include "DesktopFixture.h"

namespace tonewell::testing {
namespace {

class DesktopCloseTest : public DesktopFixture {};

TEST_F(DesktopCloseTest, ALetterKeyHeldAsTheWindowManagerClosesTheWindowEndsItsNoteFirst) {
  input.SetAutoRepeat(false);
  input.KeyDown("a");
  ASSERT_TRUE(WaitFor([&] { return Played().size() == 1; }));
  input.CloseThroughWindowManager(form->winId());
  ASSERT_TRUE(WaitFor([&] { return driver.Count("Close") == 1; }));
  // Released after the window has gone.
  input.KeyUp("a");
  QTest::qWait(200);
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  const std::vector<std::string>& log = driver.Log();
  const auto off = std::find(log.begin(), log.end(), "ShortMsg(h1,0x7F3C80)");
  const auto close = std::find(log.begin(), log.end(), "Close(h1)");
  EXPECT_LT(off, close) << "the note-off came after the port had closed";
}

}  // namespace
}  // namespace tonewell::testing
