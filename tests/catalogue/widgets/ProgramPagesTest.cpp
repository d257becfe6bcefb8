#include <optional>

#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "WindowFixture.h"
#include "catalogue/widgets/PageButton.h"

namespace tonewell::testing {
namespace {

class ProgramPagesTest : public WindowFixture {};

TEST_F(ProgramPagesTest, ButtonsStandInTheGridAndTabDownEachColumn) {
  Start();
  struct Place {
    int button;
    QRect rect;
  };
  // Positions are relative to the page, so Button1 and Button129 both stand at 0,0. Rows are 16
  // pixels apart and columns 160, one less than a button's size, so neighbours overlap by a pixel:
  // Button16 is at 15 * 16 = 240 and Button64 at 3 * 160 = 480. The lower block starts at 264.
  const Place places[] = {
      {1, {0, 0, 161, 17}},       {16, {0, 240, 161, 17}},    {17, {160, 0, 161, 17}},
      {64, {480, 240, 161, 17}},  {65, {0, 264, 161, 17}},    {128, {480, 504, 161, 17}},
      {129, {0, 0, 161, 17}},     {193, {0, 264, 161, 17}},   {256, {480, 504, 161, 17}},
  };
  for (const Place& place : places) {
    EXPECT_EQ(Button(place.button)->geometry(), place.rect) << place.button;
  }
  EXPECT_EQ(Button(5)->parentWidget(), form->page(0));
  EXPECT_EQ(Button(133)->parentWidget(), form->page(1));

  // Tab goes down a column, on to the next column and from the upper block to the lower.
  for (int from : {1, 16, 64, 129, 144, 192}) {
    Focus(Button(from));
    KeyDown(Qt::Key_Tab);
    KeyUp(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(from + 1)) << from;
  }
}

// The caption of each page button, "number: name", as drawn and as a screen reader reads it.
TEST_F(ProgramPagesTest, CaptionsNameWhatEachButtonWouldSelect) {
  struct Scenario {
    const char* name;
    // Empty starts without a saved map, where map 4 is expected; 0 is the GM map.
    std::optional<int> savedMap;
    int clickedButton;  // 0: none
    std::vector<std::pair<int, const char*>> captions;
  };
  const Scenario scenarios[] = {
      {"map 4 after start-up", std::nullopt, 0,
       {{1, "1: Piano 1"}, {5, "5: E.Piano 1"}, {129, "0: Piano 1"}, {130, "1: UprightPiano"},
        {137, "8: Upright Piano w"}, {132, "3: "}}},
      {"GM map after start-up", 0, 0,
       {{1, "1: Piano 1"}, {5, "5: E.Piano 1"}, {129, "0: Piano 1"}, {130, "1: "}, {137, "8: "},
        {256, "127: "}}},
      {"GM map, bank 11 chosen", 0, 140,
       {{1, "1: "}, {17, "17: "}, {128, "128: "}, {129, "0: Piano 1"}}},
      {"map 4, bank 11 chosen", std::nullopt, 140,
       {{1, "1: "}, {17, "17: Ful Organ 8"}, {30, "30: LP Half Drv2"}, {140, "11: "}}},
      {"map 4, program 5 chosen", std::nullopt, 5,
       {{129, "0: E.Piano 1"}, {130, "1: "}, {137, "8: St.Soft EP"}, {138, "9: Cho. E.Piano"},
        {1, "1: Piano 1"}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    Start(scenario.savedMap);
    // Button140 picks bank 11 and so renames the program page; Button5 picks program 5 and renames
    // the bank page.
    if (scenario.clickedButton != 0) Click(Button(scenario.clickedButton));
    for (const auto& [button, caption] : scenario.captions) {
      EXPECT_EQ(DrawnText(Button(button)).toStdString(), caption) << "Button" << button;
      EXPECT_EQ(Button(button)->accessibleName().toStdString(), caption) << "Button" << button;
    }
  }
}

// Program 39 in map 4 has the longest names of the bank page, which no 161-pixel button holds.
TEST_F(ProgramPagesTest, ALongNameIsCutShortButTheNumberAlwaysShows) {
  Start();
  Click(Button(39));
  struct Case {
    int button;
    const char* caption;
    bool cut;
  };
  const Case cases[] = {
      {169, "40: 303 Square Distortion Bass", true},
      {170, "41: 303 Square Distortion Bass 2", true},
      {171, "42: 303 Square Distortion Bass 3", true},
      {168, "39: ", false},
      {129, "0: Synth Bass 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // ShownCaption needs a PageButton. The cast gives null for any other class, and the ASSERT
    // ends the test before that is used.
    auto* button = qobject_cast<PageButton*>(Button(c.button));
    ASSERT_NE(button, nullptr);
    const QString caption = QString::fromUtf8(c.caption);
    // The caption itself stays whole; only its drawing is cut.
    EXPECT_EQ(DrawnText(button), caption);
    EXPECT_EQ(button->accessibleName(), caption);
    EXPECT_EQ(button->toolTip(), caption);
    const QString shown = button->ShownCaption();
    QStyleOptionButton option;
    option.initFrom(button);
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    EXPECT_LE(button->fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
    // The number with its colon and blank: in "40: 303 Square Distortion Bass" the colon is at
    // index 2, so the first 4 characters, "40: ".
    const QString number = caption.left(caption.indexOf(QLatin1Char(':')) + 2);
    EXPECT_TRUE(shown.startsWith(number)) << shown.toStdString();
    if (c.cut) {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_TRUE(caption.startsWith(shown.chopped(1))) << shown.toStdString();
      // After "40: " this asks for more than 14 characters, so at least 10 of the name besides the
      // number and the ellipsis. A caption cut back to little more than its number fails here.
      EXPECT_GT(shown.size(), number.size() + 10) << "as much of the name as fits";
    } else {
      EXPECT_EQ(shown, caption);
    }
  }
}

TEST_F(ProgramPagesTest, AnAmpersandInANameIsDrawnAndMakesNoShortcut) {
  Start();
  QPushButton* button88 = Button(88);
  // Qt takes a single ampersand in a button's text as a shortcut mark and does not draw it, so the
  // name has to reach the screen by a way that keeps it.
  EXPECT_EQ(DrawnText(button88), QStringLiteral("88: Bass& Lead"));
  EXPECT_EQ(button88->accessibleName(), QStringLiteral("88: Bass& Lead"));
  // Were the ampersand a mnemonic, Alt+L would take the focus to Button88.
  Focus(Button(1));
  KeyDown(Qt::Key_L, Qt::AltModifier);
  KeyUp(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), Button(1));
  EXPECT_TRUE(Played().empty());
}

TEST_F(ProgramPagesTest, EveryPressOfAnyMouseButtonSoundsOneNote) {
  struct Case {
    int button;
    Qt::MouseButton mouse;
    bool doubleClick;
    Notes played;
  };
  // Two presses give two complete pairs. The first entry reads note 60, program 5, bank 0, map 4.
  const Notes fiveTwice = {"on 60 p5 b0 m4", "off 60", "on 60 p5 b0 m4",
                                                 "off 60"};
  const Case cases[] = {
      {5, Qt::LeftButton, false, fiveTwice},
      {5, Qt::RightButton, false, fiveTwice},
      {5, Qt::MiddleButton, false, fiveTwice},
      {5, Qt::LeftButton, true, fiveTwice},
      {140, Qt::RightButton, false, {"on 60 p1 b11 m4", "off 60", "on 60 p1 b11 m4", "off 60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Button" << c.button << " mouse " << c.mouse
                                    << (c.doubleClick ? " double click" : " two clicks"));
    Start();
    if (c.doubleClick) {
      // Qt delivers the second press of a double click as an event of its own kind, and that one
      // has to sound too. The row's mouse value is not passed on here; it only shows in the trace.
      DoubleClick(Button(c.button));
    } else {
      Click(Button(c.button), c.mouse);
      Click(Button(c.button), c.mouse);
    }
    // The list holds this row's notes alone, so the comparison relies on Start leaving no notes
    // from the row before.
    EXPECT_EQ(Played(), c.played);
  }
}

TEST_F(ProgramPagesTest, HoldingSpaceOnAButtonSoundsOneNote) {
  struct Case {
    int button;
    bool releasePairs;  // X11 repeats in release and press pairs; others repeat presses only
    Notes played;
  };
  const Case cases[] = {
      {5, true, {"on 60 p5 b0 m4", "off 60"}},
      {5, false, {"on 60 p5 b0 m4", "off 60"}},
      {140, true, {"on 60 p1 b11 m4", "off 60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Button" << c.button << (c.releasePairs ? " X11" : ""));
    Start();
    Focus(Button(c.button));
    KeyDown(Qt::Key_Space);
    for (int repeat = 0; repeat < 5; ++repeat) {
      // Marked as auto-repeat, this release must not end the note, nor may the press after it
      // start another.
      if (c.releasePairs) KeyUp(Qt::Key_Space, Qt::NoModifier, true);
      KeyDown(Qt::Key_Space, Qt::NoModifier, true);
    }
    // The single entry is the note-on; its "off" may come only with the real release below.
    EXPECT_EQ(Played().size(), 1u) << "still held";
    KeyUp(Qt::Key_Space);
    EXPECT_EQ(Played(), c.played);
  }
}

// A key on a focused program button selects the program; only some buttons and keys show
// its picture. The next note on the on-screen keyboard shows which program was selected.
TEST_F(ProgramPagesTest, KeysOnAProgramButtonSelectItAndMayShowItsPicture) {
  struct Case {
    int button;
    Qt::Key key;
    int picture;
  };
  const Case cases[] = {
      {20, Qt::Key_1, 1},  {17, Qt::Key_Down, 1}, {22, Qt::Key_1, 1},     {23, Qt::Key_1, 23},
      {16, Qt::Key_1, 16}, {20, Qt::Key_Space, 20}, {23, Qt::Key_Space, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Button" << c.button << " key " << c.key);
    Start();
    Click(Button(1));
    Focus(Button(c.button));
    KeyDown(c.key);
    KeyUp(c.key);
    EXPECT_EQ(ShownPicture(), ResourcePicture(c.picture));
    // Drops the notes of the click on Button1, and of Space where the row presses it, so that only
    // the on-screen key's note is compared.
    driver.ClearLog();
    Click(Find(QStringLiteral("Shape22")));
    EXPECT_EQ(Played(), (Notes{
                            "on 60 p" + std::to_string(c.button) + " b0 m4", "off 60"}));
  }
}

// Space on Button17 to Button22 shows the picture before the note sounds; on the other
// program buttons the note comes first. What the window shows when the note starts tells.
TEST_F(ProgramPagesTest, SpaceShowsThePictureBeforeTheNoteOnlyOnButtons17To22) {
  struct Case {
    int button;
    bool pictureFirst;
  };
  const Case cases[] = {{17, true}, {22, true}, {16, false}, {23, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Start();
    Click(Button(1));
    std::optional<QImage> shownAtNote;
    // The slot runs during the key press, so it sees the picture as it stands when the note
    // starts. Only the first matching text counts, and connecting after the click on Button1 keeps
    // that click's note out.
    QObject::connect(form.get(), &TForm1::statusTextChanged, [&](const QString& text) {
      if (!shownAtNote && text.endsWith(QStringLiteral("発音中"))) shownAtNote = ShownPicture();
    });
    Focus(Button(c.button));
    KeyDown(Qt::Key_Space);
    KeyUp(Qt::Key_Space);
    ASSERT_TRUE(shownAtNote.has_value());
    // Where the note comes first, the picture from the click on Button1 is still up at that
    // moment.
    EXPECT_EQ(*shownAtNote, ResourcePicture(c.pictureFirst ? c.button : 1));
    EXPECT_EQ(ShownPicture(), ResourcePicture(c.button));
  }
}

TEST_F(ProgramPagesTest, EachProgramButtonShowsItsOwnPicture) {
  Start();
  EXPECT_TRUE(ShownPicture().isNull());
  for (int program = 1; program <= 128; ++program) {
    SCOPED_TRACE(program);
    Click(Button(program));
    const QImage shown = ShownPicture();
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(shown, ResourcePicture(program));
  }
  // A bank button leaves the picture alone.
  Click(Button(140));
  EXPECT_EQ(ShownPicture(), ResourcePicture(128));
}

}  // namespace
}  // namespace tonewell::testing

namespace tonewell::testing {
namespace {

class CurrentToneButtonsTest : public WindowFixture {
 protected:
  // Those of the buttons that are drawn framed, as the current tone's program and bank are.
  std::vector<int> Framed(std::initializer_list<int> buttons) const {
    std::vector<int> framed;
    for (int n : buttons) {
      const QImage drawn = Button(n)->grab().toImage();
      if (drawn.pixelColor(2, drawn.height() / 2) == Button(n)->palette().color(QPalette::Highlight)) {
        framed.push_back(n);
      }
    }
    return framed;
  }
};

TEST_F(CurrentToneButtonsTest, TheCurrentProgramAndBankAreFramedWhateverChoseThemAndTheCaptionsStay) {
  Start(4);
  EXPECT_EQ(Framed({1, 5, 129, 130}), (std::vector<int>{1, 129}));
  const QString caption = Button(5)->text();

  Click(Button(5));
  EXPECT_EQ(Framed({1, 5, 129, 130}), (std::vector<int>{5, 129}));
  EXPECT_EQ(Button(5)->text(), caption);

  // The letter keys' focus step, with a key that plays nothing and with one that plays.
  Focus(Button(130));
  KeyDown(Qt::Key_1);
  KeyUp(Qt::Key_1);
  EXPECT_EQ(Framed({5, 129, 130}), (std::vector<int>{5, 130}));
  Focus(Button(7));
  KeyDown(Qt::Key_A);
  KeyUp(Qt::Key_A);
  EXPECT_EQ(Framed({5, 7, 130}), (std::vector<int>{7, 130}));

  // Another map rewrites the captions, another device what they sound: the marks stay.
  Click(Find<QWidget>(QStringLiteral("RadioButton5")));
  ASSERT_EQ(form->state().Map, 0);
  form->ComboBox1Change(1);
  EXPECT_EQ(Framed({1, 7, 129, 130}), (std::vector<int>{7, 130}));
}

}  // namespace
}  // namespace tonewell::testing
