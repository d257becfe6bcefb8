// What the window shows of its state on a real X server, read back from the server as a
// person would see it.
#include <QScrollBar>

#include "DesktopFixture.h"
#include "XPixels.h"

namespace tonewell::testing {
namespace {

class DesktopLookTest : public DesktopFixture {
 protected:
  // The widget's rectangle as the server shows it.
  std::vector<std::uint32_t> Shown(const QWidget* widget) {
    const QPoint at = widget->mapTo(form.get(), QPoint(0, 0));
    return screen.Read(form->winId(), at.x(), at.y(), widget->width(), widget->height());
  }
  // Waits until the server shows the widget otherwise than `before`.
  bool ShownOtherThan(const QWidget* widget, const std::vector<std::uint32_t>& before) {
    return WaitFor([&] {
      const std::vector<std::uint32_t> now = Shown(widget);
      return !now.empty() && now != before;
    });
  }

  XPixels screen;
};

TEST_F(DesktopLookTest, SliderWithTheKeyboardFocusIsFramedAndTheFrameGoesWithTheFocus) {
  auto* reverb = Find<QScrollBar>(QStringLiteral("ScrollBar3"));
  auto* pan = Find<QScrollBar>(QStringLiteral("ScrollBar5"));
  Focus(pan);
  QTest::qWait(300);
  const std::vector<std::uint32_t> unfocused = Shown(reverb);
  ASSERT_FALSE(unfocused.empty());

  Focus(reverb);
  ASSERT_TRUE(ShownOtherThan(reverb, unfocused)) << "the focused slider looks as before";
  // The slider looks as the other one did without the focus, but for its frame: their
  // thumbs stand at other places, so the two are compared along the edges only.
  const std::vector<std::uint32_t> focused = Shown(reverb);
  const int width = reverb->width();
  int edgeChanged = 0;
  for (int x = 0; x < width; ++x) edgeChanged += focused[static_cast<std::size_t>(x)] != unfocused[static_cast<std::size_t>(x)] ? 1 : 0;
  EXPECT_GT(edgeChanged, width / 2) << "the top edge is not framed";

  Focus(pan);
  ASSERT_TRUE(ShownOtherThan(reverb, focused)) << "the frame stayed without the focus";
  EXPECT_EQ(Shown(reverb), unfocused);
}

TEST_F(DesktopLookTest, TheC4KeyIsLitWhileAIsHeldAndAsBeforeOnceItIsReleased) {
  const QWidget* c4 = Find<QWidget>(QStringLiteral("Shape22"));
  QTest::qWait(300);
  const std::vector<std::uint32_t> before = Shown(c4);
  ASSERT_FALSE(before.empty());
  // Held long enough for the server to repeat the key.
  input.SetAutoRepeat(true, 100, 30);
  input.KeyDown("a");
  ASSERT_TRUE(ShownOtherThan(c4, before)) << "the key did not light up";
  const std::vector<std::uint32_t> lit = Shown(c4);
  QTest::qWait(400);
  EXPECT_EQ(Shown(c4), lit) << "the key did not stay lit while held";
  input.KeyUp("a");
  EXPECT_TRUE(WaitFor([&] { return Shown(c4) == before; })) << "the key stayed lit";
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
}

}  // namespace
}  // namespace tonewell::testing
