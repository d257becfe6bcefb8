// The main window's size and place on a real X server. Built twice: with a window manager,
// which frames the window, and without one, where there is no frame at all; the same
// settings give the same outer window in both.
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <cstdlib>

#include "DesktopWindowFixture.h"
#include "XTopLevels.h"
#include "app/widgets/AboutBox.h"

namespace tonewell::testing {
namespace {

using DesktopWindowTest = DesktopWindowFixture;

TEST_F(DesktopWindowTest, DefaultWindowIsItsOuterSizeAndTheClientAreaFillsIt) {
  StartFramed();
  EXPECT_EQ(Outer(), QRect(0, 0, 788, 650));
  if (kFramed) {
    EXPECT_LT(form->height(), 650);
    EXPECT_LT(form->width(), 788);
  } else {
    EXPECT_EQ(form->geometry(), QRect(0, 0, 788, 650));
  }
  // The status bar keeps to the bottom edge; above it stand the controls, with no band
  // wider than the designed one (the client area is 628 high with the 21 of the bar).
  const auto* bar = Find<QStatusBar>("StatusBar1");
  EXPECT_EQ(bar->geometry().bottom(), form->height() - 1);
  if (kFramed) {
    EXPECT_LE(bar->y(), 628 - 21);
  }
}

TEST_F(DesktopWindowTest, SavedOuterSizeAndPlaceComeBackAndAreWrittenAsTheyWere) {
  // As a settings file written where the window system counts the frame.
  WriteSettings("[window]\nHeight=680\nWidth=780\nTop=40\nLeft=30\n");
  StartFramed();
  EXPECT_EQ(Outer(), QRect(30, 40, 780, 680));
  form->close();
  const std::string text = ReadSettings();
  for (const char* line : {"Height=680", "Width=780", "Top=40", "Left=30"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // Closing and starting again neither grows nor moves the window.
  StartFramed();
  EXPECT_EQ(Outer(), QRect(30, 40, 780, 680));
}

TEST_F(DesktopWindowTest, OuterWindowHasItsSizeAndPlaceFromTheFirstTimeItIsOnScreen) {
  // Not first shown a frame larger and then shrunk: the screen never shows the window at a
  // size or place other than its own.
  struct Case {
    std::string settings;
    XTopLevels::Outer outer;
  };
  const Case cases[] = {
      {"", {0, 0, 788, 650}},
      {"[window]\nHeight=680\nWidth=780\nTop=40\nLeft=30\n", {30, 40, 780, 680}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    XTopLevels screen;
    ASSERT_TRUE(screen.Ready());
    WriteSettings(c.settings);
    StartFramed();
    const std::vector<XTopLevels::Outer> shown = screen.Shown(form->winId());
    ASSERT_FALSE(shown.empty()) << "the window was never mapped";
    for (const XTopLevels::Outer& outer : shown) EXPECT_EQ(outer, c.outer);
  }
}

TEST_F(DesktopWindowTest, PlacesOffScreen) {
  struct Case {
    int left, top;
    QPoint expected;
  };
  const Case cases[] = {
      {-300, 10, {-300, 10}},   // partly visible: kept
      {1000, 900, {1000, 900}},
      {-2000, 100, {0, 0}},     // wholly off the screen: back on it
      {5000, 4000, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    WriteSettings("[window]\nHeight=680\nWidth=780\nTop=" + std::to_string(c.top) +
                  "\nLeft=" + std::to_string(c.left) + "\n");
    StartFramed();
    EXPECT_EQ(Outer(), QRect(c.expected, QSize(780, 680)));
  }
}

TEST_F(DesktopWindowTest, LargestSizeIsAnOuterSizeAndTheSmallestKeepsTheKeyboardDeviceListAndStatusBar) {
  WriteSettings("[window]\nHeight=3000\nWidth=4000\n");
  StartFramed();
  EXPECT_EQ(Outer().size(), QSize(1280, 1024));
  form->resize(3000, 3000);
  QTest::qWait(200);
  EXPECT_EQ(Outer().size(), QSize(1280, 1024));

  // Shrunk to a sliver, the window keeps the keyboard's keys, the device list and the
  // status bar below it in its client area.
  form->resize(1, 21);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(738, 593); })) << form->width() << "x" << form->height();
  const QWidget* list = Find<QWidget>(QStringLiteral("ComboBox1"));
  const QWidget* bar = Find<QWidget>(QStringLiteral("StatusBar1"));
  const QWidget* topKey = Find<QWidget>(QStringLiteral("Shape1"));
  const QRect client = form->rect();
  for (const QWidget* shown : {list, bar, topKey}) {
    EXPECT_TRUE(client.contains(QRect(shown->mapTo(form.get(), QPoint(0, 0)), shown->size())))
        << shown->objectName().toStdString();
  }
  EXPECT_LE(list->mapTo(form.get(), QPoint(0, list->height())).y(), bar->y());
}

TEST_F(DesktopWindowTest, StoredSizeBelowTheSmallestIsTakenAsMissing) {
  // The size a window shrunk to a sliver left: the place stays, the size is the default.
  for (const char* size : {"Height=21\nWidth=1\n", "Height=650\nWidth=300\n", "Height=500\nWidth=788\n"}) {
    SCOPED_TRACE(size);
    WriteSettings(std::string("[window]\n") + size + "Top=40\nLeft=30\n");
    StartFramed();
    EXPECT_EQ(Outer(), QRect(30, 40, 788, 650));
  }
}

TEST_F(DesktopWindowTest, AboutBoxStandsInTheMiddleOfTheScreenFrameAndAll) {
  StartFramed();
  TAboutBox aboutBox(form.get(), {});
  form->SetAboutBox(&aboutBox);
  XTopLevels screen;
  ASSERT_TRUE(screen.Ready());
  form->Label2Click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&aboutBox));
  if (kFramed) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return aboutBox.frameGeometry() != aboutBox.geometry(); }));
  }
  QTest::qWait(200);
  const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QPoint centre = aboutBox.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - middle.x()), 1) << centre.x();
  EXPECT_LE(std::abs(centre.y() - middle.y()), 1) << centre.y();
  // From the first time it is on screen, not moved there after.
  const std::vector<XTopLevels::Outer> shown = screen.Shown(aboutBox.winId());
  ASSERT_FALSE(shown.empty());
  for (const XTopLevels::Outer& outer : shown) {
    const QPoint shownCentre = QRect(outer.x, outer.y, outer.width, outer.height).center();
    EXPECT_LE(std::abs(shownCentre.x() - middle.x()), 1) << shownCentre.x();
    EXPECT_LE(std::abs(shownCentre.y() - middle.y()), 1) << shownCentre.y();
  }
  form->SetAboutBox(nullptr);
}

}  // namespace
}  // namespace tonewell::testing
