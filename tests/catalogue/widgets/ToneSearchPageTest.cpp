// The page "音色検索" in the real main window: the search follows each keystroke, a chosen hit
// becomes the tone the next note plays, the favourites stay in the settings file, and the
// current program and bank are named in every map.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTabWidget>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

class ToneSearchPageTest : public WindowFixture {
 protected:
  void SetUp() override {
    Start(4);
    edit = Find<QLineEdit>(QStringLiteral("ToneSearchEdit"));
    results = Find<QListView>(QStringLiteral("ToneSearchResults"));
    favorites = Find<QListView>(QStringLiteral("FavoritesList"));
  }

  // Types the text into the focused control as the keyboard does, one key at a time.
  void Type(const QString& text) {
    for (const QChar c : text) {
      const char latin = c.toLatin1();
      const auto key = latin >= 'a' && latin <= 'z'
                           ? static_cast<Qt::Key>(Qt::Key_A + (latin - 'a'))
                           : Qt::Key_unknown;
      KeyDown(key, Qt::NoModifier, false, QString(c));
      KeyUp(key, Qt::NoModifier, false, QString(c));
    }
  }

  static QStringList Rows(const QListView* view) {
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      rows << view->model()->index(row, 0).data().toString();
    }
    return rows;
  }

  QString Shown(const char* name) const { return Find<QLabel>(QString::fromLatin1(name))->text(); }

  QLineEdit* edit = nullptr;
  QListView* results = nullptr;
  QListView* favorites = nullptr;
};

TEST_F(ToneSearchPageTest, ThePagesStandAfterTheThreeOfTheDesign) {
  auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
  ASSERT_GE(pages->count(), 4);
  EXPECT_EQ(pages->tabText(0), "プログラムナンバー");
  EXPECT_EQ(pages->tabText(1), "バンクセレクト");
  EXPECT_EQ(pages->tabText(2), "エフェクト");
  EXPECT_EQ(pages->tabText(pages->indexOf(edit->parentWidget())), "音色検索");
  EXPECT_GT(pages->indexOf(edit->parentWidget()), 2);
}

TEST_F(ToneSearchPageTest, TheListFollowsEveryKeystrokeAndTheLettersPlayNothing) {
  Focus(edit);
  Type("man");
  const qsizetype afterThree = Rows(results).size();
  Type("dolin");
  EXPECT_GT(afterThree, 8);
  EXPECT_EQ(Rows(results),
            (QStringList{"SC-8850  26-16  Mandolin", "SC-8850  26-17  Mandolin 2",
                         "SC-8850  26-18  MandolinTrem", "SC-88Pro  26-16  Mandolin",
                         "SC-88Pro  26-17  Mandolin 2", "SC-88Pro  26-18  MandolinTrem",
                         "SC-88  26-16  Mandolin", "SC-55  26-16  Mandolin"}));
  EXPECT_EQ(Shown("ToneSearchCount"), "8 件");
  EXPECT_EQ(edit->text(), "mandolin");
  // "a", "d" and "n" are keys of the keyboard, but here they typed.
  EXPECT_TRUE(Played().empty());

  // Full-width letters and hyphen find what the half-width ones find.
  edit->setText(QStringLiteral("scratch"));
  const QStringList halfWidth = Rows(results);
  EXPECT_EQ(halfWidth.size(), 13);
  edit->setText(QString::fromUtf8("ＳＣＲＡ－ＴＣＨ"));
  EXPECT_EQ(Rows(results), halfWidth);
  edit->clear();
  EXPECT_TRUE(Rows(results).empty());
  EXPECT_EQ(Shown("ToneSearchCount"), "");
}

TEST_F(ToneSearchPageTest, AChosenHitIsTheToneTheNextNotePlaysWithEverySetting) {
  Focus(edit);
  edit->setText(QStringLiteral("mandolin"));
  Focus(results);
  results->setCurrentIndex(results->model()->index(3, 0));  // SC-88Pro 26-16
  KeyDown(Qt::Key_Return);
  KeyUp(Qt::Key_Return);
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
  EXPECT_EQ(DrawnText(Button(26)), "26: Mandolin");   // program page of bank 16
  EXPECT_EQ(DrawnText(Button(146)), "17: Mandolin 2");  // bank page of program 26
  EXPECT_EQ(ShownPicture(), ResourcePicture(26));
  EXPECT_TRUE(Played().empty()) << "choosing sounds nothing";

  KeyDown(Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
  KeyUp(Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
  EXPECT_EQ(Played(), (Notes{"on 60 p26 b16 m3", "off 60"}));
  const std::vector<std::uint32_t> sent = driver.ShortMessages();
  ASSERT_EQ(sent.size(), 17u);
  EXPECT_EQ(sent[12], PackShort(0xB0, 32, 3));
  EXPECT_EQ(sent[13], PackShort(0xB0, 0, 16));
  EXPECT_EQ(sent[14], PackShort(0xC0, 25, 0));
}

TEST_F(ToneSearchPageTest, SpaceOnARowSoundsItsToneOnceWhileHeld) {
  edit->setText(QStringLiteral("808 tom"));
  ASSERT_EQ(Rows(results).first(), "SC-8850  119-8  808 Tom");
  Focus(results);
  results->setCurrentIndex(results->model()->index(0, 0));
  KeyDown(Qt::Key_Space, Qt::NoModifier, false, QStringLiteral(" "));
  KeyDown(Qt::Key_Space, Qt::NoModifier, true, QStringLiteral(" "));
  KeyDown(Qt::Key_Space, Qt::NoModifier, true, QStringLiteral(" "));
  EXPECT_EQ(Played(), (Notes{"on 60 p119 b8 m4"}));
  KeyUp(Qt::Key_Space, Qt::NoModifier, false, QStringLiteral(" "));
  EXPECT_EQ(Played(), (Notes{"on 60 p119 b8 m4", "off 60"}));
}

TEST_F(ToneSearchPageTest, CtrlDAddsAFavouriteAndSoundsNothingWhileCtrlWithOtherLettersPlays) {
  Focus(Button(1));
  KeyDown(Qt::Key_D, Qt::ControlModifier);
  KeyUp(Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-8850  1-0  Piano 1"}));
  KeyDown(Qt::Key_K, Qt::ControlModifier);
  KeyUp(Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(Played(), (Notes{"on 72 p1 b0 m4", "off 72"}));
  // A note held before Ctrl went down still ends with its key.
  driver.ClearLog();
  KeyDown(Qt::Key_D);
  KeyDown(Qt::Key_D, Qt::ControlModifier, true);
  KeyUp(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Played(), (Notes{"on 64 p1 b0 m4", "off 64"}));
}

TEST_F(ToneSearchPageTest, FavouritesAreAddedWithCtrlDAnywhereRemovedAndKeptAcrossARestart) {
  edit->setText(QStringLiteral("mandolin"));
  results->setCurrentIndex(results->model()->index(3, 0));
  Focus(results);
  KeyDown(Qt::Key_Return);
  KeyUp(Qt::Key_Return);
  // With the focus in the search field, where Ctrl+D would otherwise delete forward.
  Focus(edit);
  KeyDown(Qt::Key_D, Qt::ControlModifier);
  KeyUp(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "mandolin");
  // On the program page, the button of another program.
  Focus(Button(1));
  form->state().Program = 1;
  form->state().Bank = 0;
  KeyDown(Qt::Key_D, Qt::ControlModifier);
  KeyUp(Qt::Key_D, Qt::ControlModifier);
  // The button on the page adds the same tone once only.
  Click(Find<QPushButton>(QStringLiteral("FavoriteAddButton")));
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-88Pro  26-16  Mandolin", "SC-88Pro  1-0  Piano 1"}));
  EXPECT_TRUE(Played().empty());

  favorites->setCurrentIndex(favorites->model()->index(1, 0));
  Click(Find<QPushButton>(QStringLiteral("FavoriteRemoveButton")));
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-88Pro  26-16  Mandolin"}));

  form->close();
  EXPECT_NE(ReadSettings().find("[favorites]\nSC-88Pro 26-16=Mandolin\n"), std::string::npos)
      << ReadSettings();
  Start();
  favorites = Find<QListView>(QStringLiteral("FavoritesList"));
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-88Pro  26-16  Mandolin"}));
  // Chosen like a hit.
  Focus(favorites);
  favorites->setCurrentIndex(favorites->model()->index(0, 0));
  KeyDown(Qt::Key_Return);
  KeyDown(Qt::Key_J, Qt::NoModifier, false, QStringLiteral("j"));
  EXPECT_EQ(Played(), (Notes{"on 71 p26 b16 m3"}));
}

TEST_F(ToneSearchPageTest, TheCurrentToneIsNamedInEveryMapAndAMapChosenThere) {
  auto* page = edit->parentWidget();
  form->state().Program = 26;
  Click(Button(129 + 17));  // bank 17 of program 26
  Reveal(edit);
  EXPECT_EQ(Find<QWidget>(QStringLiteral("AcrossMapsGroup"))->property("title").toString(),
            "26-17 のマップ別の音色");
  const auto across = [&](int map) {
    return DrawnText(page->findChild<QPushButton*>(QStringLiteral("AcrossMap%1").arg(map)));
  };
  EXPECT_EQ(across(4), "SC-8850\nMandolin 2");
  EXPECT_EQ(across(3), "SC-88Pro\nMandolin 2");
  EXPECT_EQ(across(2), "SC-88\n");
  EXPECT_EQ(across(0), "GM\n");
  EXPECT_EQ(Shown("SoundingPreset"), "") << "the recording driver cannot tell what it plays";

  Click(page->findChild<QPushButton*>(QStringLiteral("AcrossMap3")));
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
  EXPECT_EQ(DrawnText(Button(1)), "1: ");  // SC-88Pro has no bank 17 of program 1
  driver.ClearLog();
  Click(Button(129 + 16));
  EXPECT_EQ(Played(), (Notes{"on 60 p26 b16 m3", "off 60"}));
}

TEST_F(ToneSearchPageTest, TheBuiltInSynthesizerTellsThePresetThatSounds) {
  SoundingTones tones;
  tones.At(5, 8) = {"Detuned EP 1", false};
  tones.At(5, 9) = {"E.Piano 1", true};
  driver.SetSounding(0, tones);
  Start(4);
  edit = Find<QLineEdit>(QStringLiteral("ToneSearchEdit"));
  form->state().Program = 5;
  Click(Button(129 + 8));
  Reveal(edit);
  EXPECT_EQ(Shown("SoundingPreset"), "内蔵シンセサイザー: Detuned EP 1");
  // The page follows a note played while it shows, within its 50 ms.
  form->state().Bank = 9;
  form->engine().StartNote();
  QTest::qWait(80);
  EXPECT_EQ(Shown("SoundingPreset"), "内蔵シンセサイザー: E.Piano 1（キャピタルトーン）");
}

}  // namespace
}  // namespace tonewell::testing
