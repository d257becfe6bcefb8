// The program's message boxes on a real X server with a window manager, in the program's
// own font: the window manager writes the title on each box's title bar in full, however
// short the box's text, and the text stays as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>

#include "XPixels.h"
#include "app/widgets/QtNotifier.h"
#include "app/widgets/WindowFont.h"

namespace tonewell::testing {
namespace {

// What the screen shows of a box's title bar, row by row.
struct TitleBar {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Shown {
  QString text;
  TitleBar bar;
};

class DesktopMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pixels.Ready());
    QApplication::setFont(WindowFont());
  }

  // Opens the box for `text` as the program does and reads its title bar once the window
  // manager has framed it and drawn it as the active window.
  Shown Open(const std::string& text) {
    Shown shown;
    QTimer::singleShot(0, [&] {
      QMessageBox* box = nullptr;
      std::optional<XPixels::Frame> frame;
      const bool framed = QTest::qWaitFor([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        frame = box != nullptr ? pixels.FrameOf(box->winId()) : std::nullopt;
        return frame.has_value() && box->isActiveWindow();
      }, 20000);
      if (framed) {
        QTest::qWait(200);  // what the window manager draws on the bar reaches the screen
        shown.text = box->text();
        shown.bar.width = frame->window.width;
        shown.bar.height = frame->clientY;
        shown.bar.pixels = pixels.Read(frame->window.id, 0, 0, shown.bar.width, shown.bar.height);
      }
      if (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
    notifier.Notify(text);
    return shown;
  }

  QtNotifier notifier;
  XPixels pixels;
};

// The title as drawn on a bar with room to spare: the smallest rectangle around what differs
// from the bar's own colour (on each row the colour most of the row has), looked for in the
// middle half of the bar, away from the icon and the buttons at its ends.
TitleBar TitleOf(const TitleBar& bar) {
  int left = bar.width;
  int right = -1;
  int top = bar.height;
  int bottom = -1;
  for (int y = 0; y < bar.height; ++y) {
    std::map<std::uint32_t, int> counts;
    for (int x = 0; x < bar.width; ++x) ++counts[bar.At(x, y)];
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first;
    for (int x = bar.width / 4; x < bar.width * 3 / 4; ++x) {
      if (bar.At(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  TitleBar title;
  if (right < left) return title;
  title.width = right - left + 1;
  title.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) title.pixels.push_back(bar.At(x, y));
  }
  // Where the title stands on the bar's rows, for the search below.
  title.pixels.push_back(static_cast<std::uint32_t>(top));
  return title;
}

// Whether `bar` shows `title` whole somewhere along it, on the rows it stands on.
bool ShowsWhole(const TitleBar& bar, const TitleBar& title) {
  if (title.pixels.empty() || bar.pixels.empty()) return false;
  const int top = static_cast<int>(title.pixels.back());
  if (top + title.height > bar.height) return false;
  for (int left = 0; left + title.width <= bar.width; ++left) {
    bool same = true;
    for (int y = 0; same && y < title.height; ++y) {
      for (int x = 0; same && x < title.width; ++x) {
        same = bar.At(left + x, top + y) == title.At(x, y);
      }
    }
    if (same) return true;
  }
  return false;
}

TEST_F(DesktopMessageBoxTest, TitleShowsInFullOverAnyStartUpOrDriverText) {
  // A text that makes the box wide shows how the title looks when nothing is cut.
  const Shown wide = Open("ＭＩＤＩ音源がないのでこのソフトは利用できません");
  ASSERT_FALSE(wide.bar.pixels.empty()) << "no framed box came";
  const TitleBar title = TitleOf(wide.bar);
  ASSERT_GT(title.width, 20) << "no title on the wide box's bar";

  // The shortest of the texts start-up and the device functions show, each in a box of its own.
  for (const char* text : {"ERROR", "NODRIVER", "BADERRNUM", "INVALFLAG", "error1", "error4",
                           "ＭＩＤＩデバイスが開けません"}) {
    SCOPED_TRACE(text);
    const Shown box = Open(text);
    EXPECT_EQ(box.text, QString::fromUtf8(text));
    ASSERT_FALSE(box.bar.pixels.empty()) << "no framed box came";
    EXPECT_TRUE(ShowsWhole(box.bar, title)) << "the title is cut on a bar " << box.bar.width << " wide";
  }
}

}  // namespace
}  // namespace tonewell::testing
