// The main window on a screen scaled up (QT_SCALE_FACTOR=2 on a 1280 x 1024 server, so 640 x
// 512 to the program): the default window fits the screen, a stored one is taken as it is.
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "DesktopWindowFixture.h"

namespace tonewell::testing {
namespace {

class ScaledWindowTest : public DesktopWindowFixture {
 protected:
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // A frame of an odd number of the server's pixels is a fraction of the program's.
  static bool Near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
  }
};

TEST_F(ScaledWindowTest, DefaultWindowStartsInsideTheScreen) {
  ASSERT_EQ(Available().size(), QSize(640, 512)) << "the program runs scaled up";
  StartFramed();
  EXPECT_PRED2(Near, Outer(), Available());
}

TEST_F(ScaledWindowTest, StoredSizeAndAPartlyVisiblePlaceStayAsTheyAre) {
  WriteSettings("[window]\nHeight=650\nWidth=788\nTop=300\nLeft=-100\n");
  StartFramed();
  EXPECT_PRED2(Near, Outer(), QRect(-100, 300, 788, 650));
}

}  // namespace
}  // namespace tonewell::testing
