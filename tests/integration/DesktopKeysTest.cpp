// The computer keyboard on a real X server: keys go through the server's XTest extension
// and reach the window as a person's keys do.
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

}  // namespace
}  // namespace tonewell::testing
