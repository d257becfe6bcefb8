// Playing from a MIDI keyboard through the main window: the list on the effects page, the
// input's messages woken into the event loop, no note left sounding, the saved choice.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"
#include "app/widgets/DeviceComboBox.h"
#include "app/widgets/MidiInputChoice.h"
#include "midi/InputRouter.h"

namespace tonewell {
namespace {

using Log = std::vector<std::string>;

class MidiInputChoiceTest : public testing::WindowFixture {
 protected:
  QComboBox* List() const { return Find<QComboBox>(QStringLiteral("ComboBox2")); }

  QStringList Entries() const {
    QStringList entries;
    for (int i = 0; i < List()->count(); ++i) entries << List()->itemText(i);
    return entries;
  }

  // Drops the list down and clicks the entry, as the user picks one.
  void Pick(const QString& entry) {
    QComboBox* list = List();
    Reveal(list);
    list->showPopup();
    QAbstractItemView* view = list->view();
    const int row = list->findText(entry);
    ASSERT_GE(row, 0) << entry.toStdString();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(list->currentText(), entry);
  }

  // Lets the bytes arrive at the input and the event loop wake to them.
  void Arrive(std::initializer_list<std::uint8_t> bytes) {
    midiInput.Arrive(bytes);
    for (int i = 0; i < 100 && midiInput.Waiting() > 0; ++i) QTest::qWait(1);
    ASSERT_EQ(midiInput.Waiting(), 0u) << "the window did not wake to the input";
  }

};

TEST_F(MidiInputChoiceTest, TheListStandsBelowTheVibratoSlidersClearOfEverythingOnThePage) {
  Start();
  QComboBox* list = List();
  const auto* caption = Find<QLabel>(QStringLiteral("Label44"));
  QWidget* effectPage = form->page(2);
  EXPECT_EQ(list->parentWidget(), effectPage);
  EXPECT_EQ(caption->parentWidget(), effectPage);
  EXPECT_EQ(caption->text(), "MIDI入力=");
  EXPECT_EQ(Entries(), QStringList{"なし"});
  EXPECT_EQ(list->currentText(), "なし");
  EXPECT_TRUE(midiInput.log.empty()) << "no input is asked for at a first start";

  // In the column of the vibrato sliders, below the last of them, the caption above the
  // list and as wide as its text.
  const QWidget* vibratoDelay = Find(QStringLiteral("ScrollBar13"));
  EXPECT_EQ(caption->x(), vibratoDelay->x());
  EXPECT_EQ(list->x(), vibratoDelay->x());
  EXPECT_GT(caption->y(), vibratoDelay->geometry().bottom());
  EXPECT_GT(list->y(), caption->geometry().bottom());
  EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
  EXPECT_TRUE(effectPage->rect().contains(list->geometry()));
  for (const QWidget* other : effectPage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == list || other == caption || !other->isVisibleTo(effectPage)) continue;
    EXPECT_FALSE(other->geometry().intersects(list->geometry())) << other->objectName().toStdString();
    EXPECT_FALSE(other->geometry().intersects(caption->geometry()))
        << other->objectName().toStdString();
  }
}

TEST_F(MidiInputChoiceTest, TheListIsReadAgainEachTimeItDropsDownAndKeepsTheOpenInput) {
  Start();
  Pick("Pads");
  EXPECT_EQ(Entries(), (QStringList{"なし", "Keys", "Pads"}));
  EXPECT_EQ(midiInput.log, (Log{"Open(Pads)"}));
  midiInput.names = {"New", "Pads", "A keyboard with a name far longer than the list is wide"};
  List()->showPopup();
  EXPECT_EQ(Entries(), (QStringList{"なし", "New", "Pads",
                                    "A keyboard with a name far longer than the list is wide"}));
  EXPECT_EQ(List()->currentText(), "Pads");
  EXPECT_EQ(List()->toolTip(), "Pads");
  // A long name drops down whole, though the list itself keeps its place on the page.
  const QAbstractItemView* view = List()->view();
  EXPECT_GE(view->width(), view->sizeHintForColumn(0));
  List()->hidePopup();
  EXPECT_EQ(midiInput.log, (Log{"Open(Pads)"})) << "reading the list leaves the open input alone";

  // Chosen, it is cut short with "…" in the closed list and whole in its tooltip.
  Pick("A keyboard with a name far longer than the list is wide");
  const QString shown = dynamic_cast<DeviceComboBox*>(List())->ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(List()->fontMetrics().horizontalAdvance(shown), List()->width());
  EXPECT_EQ(List()->toolTip(), "A keyboard with a name far longer than the list is wide");
}

TEST_F(MidiInputChoiceTest, ANoteFromTheInputSoundsTheCurrentToneAndShowsItAsAPageNoteDoes) {
  Start();
  Pick("Keys");
  driver.ClearLog();
  form->state().Program = 3;
  Arrive({0x95, 60, 77});
  EXPECT_EQ(Played(), (testing::Notes{"on 60 p3 b0 m4"}));
  EXPECT_EQ(driver.ShortMessages().back(), 0x4D3C90u) << "its own velocity, on channel 1";
  EXPECT_EQ(StatusText(), "1 音　発音中");
  EXPECT_EQ(Find<QLabel>(QStringLiteral("Label12"))->text(), "3");
  Arrive({0x90, 64, 90});
  EXPECT_EQ(driver.ShortMessages().size(), 17u) << "the second note goes alone";
  Arrive({0x85, 60, 10});
  Arrive({0x80, 64, 10});
  EXPECT_EQ(StatusText(), "発音停止中");
}

// Where the input's own thread sends the notes itself, it has the tone the window last
// showed: the window hands it over each time it has handled its events.
TEST_F(MidiInputChoiceTest, TheInputsThreadIsGivenANewToneOnceTheWindowHasHandledTheClick) {
  Start();
  Pick("Keys");
  ASSERT_NE(midiInput.router, nullptr) << "the input's thread was never offered the routing";
  InputMessage note;
  note.bytes = {0x90, 60, 100};
  note.size = 3;
  ASSERT_TRUE(midiInput.router->Take(note).withSettings) << "the first note brings the tone";
  EXPECT_EQ(midiInput.router->Settings().back(), (ShortMessage{kProgramChange, 0, 0}));
  Click(Find<QPushButton>(QStringLiteral("Button5")));
  ASSERT_EQ(form->state().Program, 5);
  // The event loop waits for the next event, as it does between two clicks.
  QEventLoop idle;
  QTimer::singleShot(5, &idle, &QEventLoop::quit);
  idle.exec();
  const InputRouter::Route route = midiInput.router->Take(note);
  EXPECT_TRUE(route.withSettings) << "the tone changed";
  EXPECT_EQ(midiInput.router->Settings().back(), (ShortMessage{kProgramChange, 4, 0}));
  EXPECT_FALSE(midiInput.router->Take(note).withSettings) << "the next note goes alone";
}

// Every way the input's notes could be cut off from their note-offs ends them first, on
// the device that sounded them.
TEST_F(MidiInputChoiceTest, HeldNotesEndBeforeTheOutputTheInputOrTheWindowGoes) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string after;  // a driver call that must follow the note-offs, % for the handle
  };
  const std::vector<Case> cases = {
      {"device switch", [this] { form->ComboBox1Change(1); }, "Close(%)"},
      {"All Sound Off", [this] { Click(Button(257)); },
       "ShortMsg(%,0x78B0)"},
      {"other input", [this] { Pick("Pads"); }, ""},
      {"no input", [this] { Pick("なし"); }, ""},
      {"input gone",
       [this] {
         midiInput.present = false;
         midiInput.names = {"Pads"};
         QTest::qWait(MidiInputChoice::kGoneCheckInterval * 2);
         EXPECT_EQ(List()->currentText(), "なし");
       },
       ""},
      {"window closed", [this] { form->close(); }, "Close(%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    midiInput.present = true;
    midiInput.names = {"Keys", "Pads"};
    Start();
    Pick("Keys");
    Arrive({0x90, 60, 100});
    Arrive({0x93, 67, 100});
    Arrive({0xB0, 64, 127});  // sustain down
    driver.ClearLog();
    c.act();
    const Log& log = driver.Log();
    ASSERT_GE(log.size(), 3u);
    // Each window opens the recording driver anew, under a handle of its own.
    const std::string h = log[0].substr(9, log[0].find(',') - 9);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3),
              (Log{"ShortMsg(" + h + ",0x7F3C80)", "ShortMsg(" + h + ",0x7F4380)",
                   "ShortMsg(" + h + ",0x40B0)"}));
    if (!c.after.empty()) {
      std::string after = c.after;
      after.replace(after.find('%'), 1, h);
      EXPECT_NE(std::find(log.begin() + 3, log.end(), after), log.end()) << after;
    }
    EXPECT_EQ(form->state().SoundingNotes, 0);
  }
}

TEST_F(MidiInputChoiceTest, AnInputThatGoesIsReportedAndOpenedAgainWhenAPortOfItsNameComesBack) {
  Start();
  Pick("Keys");
  midiInput.log.clear();
  // Unplugged.
  midiInput.present = false;
  midiInput.names = {"Pads"};
  ASSERT_TRUE(QTest::qWaitFor([&] { return StatusText() == "MIDI入力 Keys が見つかりません"; }));
  EXPECT_EQ(List()->currentText(), "なし");
  EXPECT_EQ(midiInput.log, (Log{"Close"}));
  // Still chosen: a close meanwhile keeps it for the next start.
  QTest::qWait(MidiInputChoice::kGoneCheckInterval * 2);
  EXPECT_EQ(midiInput.log, (Log{"Close"})) << "nothing of that name to open";

  // Plugged in again.
  midiInput.present = true;
  midiInput.names = {"Keys", "Pads"};
  ASSERT_TRUE(QTest::qWaitFor([&] { return StatusText() == "MIDI入力 Keys につなぎ直しました"; }));
  EXPECT_EQ(midiInput.log, (Log{"Close", "Open(Keys)"}));
  EXPECT_EQ(List()->currentText(), "Keys");
  driver.ClearLog();
  Arrive({0x90, 62, 100});
  EXPECT_EQ(Played(), (testing::Notes{"on 62 p1 b0 m4"}));

  // Gone again and closed before it came back: the next start waits for it.
  midiInput.present = false;
  midiInput.names = {"Pads"};
  ASSERT_TRUE(QTest::qWaitFor([&] { return StatusText() == "MIDI入力 Keys が見つかりません"; }));
  form->close();
  EXPECT_NE(ReadSettings().find("[input]\nname=Keys\n"), std::string::npos) << ReadSettings();
}

TEST_F(MidiInputChoiceTest, TheChosenInputIsKeptByNameAndOneThatIsGoneGivesNone) {
  // Nothing chosen: the file stays without the input's section.
  Start();
  form->close();
  EXPECT_EQ(ReadSettings().find("[input]"), std::string::npos) << ReadSettings();

  WriteSettings("[input]\nname=Pads\n");
  Start();
  EXPECT_EQ(List()->currentText(), "Pads");
  EXPECT_EQ(midiInput.log, (Log{"Open(Pads)"}));
  Pick("Keys");
  form->close();
  EXPECT_NE(ReadSettings().find("[input]\nname=Keys\n"), std::string::npos) << ReadSettings();

  midiInput.log.clear();
  WriteSettings("[input]\nname=Unplugged\n");
  Start();
  EXPECT_EQ(List()->currentText(), "なし");
  EXPECT_TRUE(midiInput.log.empty()) << "nothing is opened for a name not listed";
  EXPECT_TRUE(notifier.messages.empty());
  Pick("Keys");
  Pick("なし");
  form->close();
  EXPECT_NE(ReadSettings().find("[input]\nname=\n"), std::string::npos) << ReadSettings();
}

TEST_F(MidiInputChoiceTest, LetterKeysPlayWhileTheInputListHasTheFocusAndNeverChangeIt) {
  WriteSettings("[input]\nname=Keys\n");
  Start();
  Focus(List());
  driver.ClearLog();
  KeyDown(Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
  KeyUp(Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
  KeyDown(Qt::Key_Down);
  KeyDown(Qt::Key_P, Qt::NoModifier, false, QStringLiteral("p"));
  EXPECT_EQ(Played(), (testing::Notes{"on 60 p1 b0 m4", "off 60"}));
  EXPECT_EQ(List()->currentText(), "Keys");
  EXPECT_EQ(midiInput.log, (Log{"Open(Keys)"}));
}

}  // namespace
}  // namespace tonewell
