/*
 * Checks the look of the started window: where its controls stand, their texts, how a long tone
 * name is cut short, the status bar, the tab order and the clock. Widgets are looked up by object
 * name and measured after Start. Positions that are fixed are compared as numbers, while sizes
 * that depend on the font are compared with the widget's own font metrics, so those checks hold
 * for whatever font is in use.
 */
#include <QComboBox>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>

#include "WindowFixture.h"
#include "app/widgets/ElidedLabel.h"

namespace tonewell {
namespace {

class WindowLayoutTest : public testing::WindowFixture {};

TEST_F(WindowLayoutTest, ControlsStandWhereTheWindowDescriptionPutsThem) {
  Start();
  struct Place {
    const char* name;
    QRect rect;  // an empty size checks the position only
  };
  const std::vector<Place> places = {
      {"PageControl1", {8, 0, 649, 547}}, {"ComboBox1", {48, 552, 185, 20}},
      {"Image1", {370, 549, 51, 42}},     {"Label2", {403, 575, 354, 12}},
      {"Button258", {432, 553, 110, 18}}, {"Button257", {548, 553, 105, 18}},
      {"Label4", {744, 36, 0, 0}},        {"Label3", {744, 148, 0, 0}},
      {"Label1", {744, 260, 0, 0}},       {"Label5", {744, 372, 0, 0}},
      {"Label6", {744, 484, 0, 0}},       {"Label7", {16, 556, 0, 0}},
      {"Label24", {240, 554, 0, 0}},      {"Label25", {280, 554, 0, 0}},
      {"Label9", {16, 576, 0, 0}},        {"Label12", {128, 576, 0, 0}},
      {"Label11", {192, 576, 0, 0}},      {"Label10", {276, 576, 0, 0}},
  };
  for (const Place& p : places) {
    const QWidget* w = Find(p.name);
    // QRect counts a zero width or height as empty, so the labels listed with 0, 0 may be as large
    // as their text needs.
    if (p.rect.isEmpty()) {
      EXPECT_EQ(w->pos(), p.rect.topLeft()) << p.name;
    } else {
      EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
  }
}

TEST_F(WindowLayoutTest, OctaveMarksAreAsLargeAsTheirText) {
  Start();
  for (const char* name : {"Label4", "Label3", "Label1", "Label5", "Label6"}) {
    const auto* mark = Find<QLabel>(name);
    const QFontMetrics metrics = mark->fontMetrics();
    EXPECT_GE(mark->width(), metrics.horizontalAdvance(mark->text())) << name;
    // right() is the last column inside the rectangle, x + width - 1, so adding 1 gives the first
    // column clear of the keyboard.
    EXPECT_GE(mark->height(), metrics.height()) << name;
    // Still beside the keyboard, clear of the keys.
    EXPECT_GE(mark->x(), Find(QStringLiteral("Shape1"))->geometry().right() + 1) << name;
  }
}

TEST_F(WindowLayoutTest, ToneNameStaysClearOfThePictureAndCutsALongNameShort) {
  Start();
  auto* toneName = Find<ElidedLabel>("Label25");
  EXPECT_EQ(toneName->pos(), QPoint(280, 554));
  EXPECT_LE(toneName->geometry().right(), Find("Image1")->x() - 1);
  EXPECT_FALSE(toneName->geometry().intersects(Find("Button258")->geometry()));
  EXPECT_GE(toneName->height(), toneName->fontMetrics().height());

  struct Case {
    int program;
    int bankButton;
    const char* name;
    bool cut;
  };
  // The bank buttons count up from 129 for bank 0, so button 170 picks bank 41. Program 39 appears
  // with both banks: only the bank changes its name from a short one to one that must be cut.
  const Case cases[] = {
      {39, 170, "303 Square Distortion Bass 2", true},  // bank 41 in map 4
      {39, 129, "Synth Bass 1", false},
      {88, 129, "Bass& Lead", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Button(c.program));
    Click(Button(c.bankButton));
    const QString name = QString::fromUtf8(c.name);
    // The label's text, tooltip and accessible name keep the full name even when it is cut; only
    // ShownText is shortened.
    EXPECT_EQ(toneName->text(), name);
    EXPECT_EQ(toneName->toolTip(), name);
    EXPECT_EQ(toneName->accessibleName(), name);
    const QString shown = toneName->ShownText();
    EXPECT_LE(toneName->fontMetrics().horizontalAdvance(shown), toneName->contentsRect().width());
    if (c.cut) {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      // chopped(1) takes off the "…", and what is left has to be the beginning of the full name.
      EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
      // Four characters mean at least three of the name before the "…", so a label showing little
      // more than the mark fails.
      EXPECT_GE(shown.size(), 4) << "as much of the name as fits";
    } else {
      EXPECT_EQ(shown, name);
    }
  }
}

TEST_F(WindowLayoutTest, CaptionsAndTexts) {
  Start();
  EXPECT_EQ(form->windowTitle(), "Tonewell");
  auto* pages = Find<QTabWidget>("PageControl1");
  // The three of the design first; the drum sets and the pages added since follow them.
  ASSERT_GE(pages->count(), 4);
  EXPECT_EQ(pages->tabText(0), "プログラムナンバー");
  EXPECT_EQ(pages->tabText(1), "バンクセレクト");
  EXPECT_EQ(pages->tabText(2), "エフェクト");
  EXPECT_EQ(pages->tabText(3), "ドラムセット");
  EXPECT_EQ(pages->currentIndex(), 0);
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"Label7", "音源="},        {"Label24", "音名="}, {"Label9", "プログラムナンバー="},
      {"Label11", "バンクセレクト="}, {"Label25", ""},      {"Label12", ""},
      {"Label10", ""},            {"Label4", "C6"},     {"Label6", "C2"},
  };
  for (const auto& [name, text] : texts) EXPECT_EQ(Find<QLabel>(name)->text(), text) << name;
  // Only the beginning is compared; the text after the version is left open.
  EXPECT_TRUE(Find<QLabel>("Label2")->text().startsWith("Tonewell Version 3.9  "));
  EXPECT_EQ(Find<QPushButton>("Button257")->text(), "All Sound Off");
  EXPECT_EQ(Find<QPushButton>("Button258")->text(), "半透明化");
  EXPECT_FALSE(Find<QComboBox>("ComboBox1")->isEditable());
}

TEST_F(WindowLayoutTest, StatusBarHasItsTwoPanelsFollowsTheWidthAndHasNoGrip) {
  Start();
  auto* bar = Find<QStatusBar>("StatusBar1");
  EXPECT_FALSE(bar->isSizeGripEnabled());
  EXPECT_EQ(bar->height(), 21);
  EXPECT_EQ(Find("StatusPanel0")->width(), 400);
  EXPECT_GE(Find("StatusPanel1")->width(), 100);
  // The second panel starts right after the first, with only the layout's spacing between: the
  // first one's x + 400 + spacing.
  EXPECT_EQ(Find("StatusPanel1")->x(), Find("StatusPanel0")->geometry().right() + 1 + bar->layout()->spacing());
  const QPoint pagesBefore = Find("PageControl1")->pos();
  form->resize(1000, 700);
  // Lets the layout take in the new size before the bar is measured.
  QApplication::processEvents();
  EXPECT_EQ(bar->width(), 1000);
  EXPECT_EQ(bar->geometry().bottom(), form->height() - 1);
  EXPECT_EQ(Find("PageControl1")->pos(), pagesBefore);
  // Asks for more than the window allows. The limit of 1280 by 1024 is measured on the frame, not
  // on the area inside it.
  form->resize(4000, 3000);
  EXPECT_EQ(form->frameGeometry().size(), QSize(1280, 1024));
}

TEST_F(WindowLayoutTest, FocusMovesFromThePagesToTheDeviceListThenTheTwoButtons) {
  Start();
  // The window's own controls in tab order; the pages' controls come between them.
  QWidget* client = Find("ClientArea");
  std::vector<QString> order;
  QWidget* w = Find("PageControl1");
  // The focus chain is a ring through all the window's widgets, those on the pages included. The
  // limit of 1000 steps ends the walk even if four matching controls are never found.
  for (int i = 0; i < 1000 && order.size() < 4; ++i, w = w->nextInFocusChain()) {
    // Only direct children of the client area that take focus by Tab are counted, which passes
    // over the pages' own controls and the labels.
    if (w->parentWidget() == client && (w->focusPolicy() & Qt::TabFocus) != 0) {
      order.push_back(w->objectName());
    }
  }
  EXPECT_EQ(order, (std::vector<QString>{"PageControl1", "ComboBox1", "Button257", "Button258"}));
}

TEST_F(WindowLayoutTest, ClockShowsTheLocalesShortDateAndLongTimeAndTicks) {
  // Set before the window is built, so that the clock's format is known whatever the machine's own
  // locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Start();
  form->Timer1Timer();
  const QString first = Find<QLabel>("StatusPanel1")->text();
  // The pattern has no end anchor, because the long time format may add a time zone after the
  // seconds.
  EXPECT_TRUE(QRegularExpression(R"(^\d{2}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2})").match(first).hasMatch())
      << first.toStdString();
  // Longer than one second, so the seconds shown must change, and by the window's own timer, as
  // the handler is not called again here.
  QTest::qWait(1200);
  EXPECT_NE(Find<QLabel>("StatusPanel1")->text(), first);
  // The default locale belongs to the whole process, so it is put back for the tests that follow.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace tonewell
