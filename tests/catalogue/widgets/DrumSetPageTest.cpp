// The drum set page in the real main window: captions per map, what a press sends, drum mode
// on the keyboards and back, and the kits the built-in synthesizer tells.
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "WindowFixture.h"
#include "app/widgets/ElidedLabel.h"
#include "catalogue/widgets/PageButton.h"
#include "surfaces/widgets/Keyboard.h"

namespace tonewell::testing {
namespace {

using Shorts = std::vector<std::uint32_t>;

class DrumSetPageTest : public WindowFixture {
 protected:
  PageButton* Set(int n) const { return Find<PageButton>(QStringLiteral("DrumSetButton%1").arg(n)); }
  QString Label(const char* name) const { return Find<QLabel>(QString::fromLatin1(name))->text(); }
  // The last `count` short messages on the wire.
  Shorts Last(std::size_t count) const {
    const Shorts sent = driver.ShortMessages();
    return sent.size() < count ? sent : Shorts(sent.end() - static_cast<std::ptrdiff_t>(count), sent.end());
  }
  // The tooltip the key of `note` shows when the mouse comes to rest on it.
  QString KeyToolTip(int note) {
    for (auto* key : form->findChildren<KeyShape*>()) {
      if (key->note() != note) continue;
      QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), key->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(key, &event);
      return key->toolTip();
    }
    ADD_FAILURE() << "no key for note " << note;
    return {};
  }
};

TEST_F(DrumSetPageTest, ButtonsNameTheSetsOfTheCurrentMapInTheProgramPagesGrid) {
  Start(1);
  auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
  ASSERT_EQ(Set(1)->parentWidget(), pages->widget(3));
  EXPECT_EQ(Set(26)->geometry(), Button(26)->geometry());
  const std::pair<int, const char*> sc55[] = {
      {1, "1: STANDARD"}, {2, "2: "}, {26, "26: TR-808"}, {41, "41: BRUSH"}, {128, "128: CM-64/CM-32L"}};
  for (const auto& [set, caption] : sc55) EXPECT_EQ(DrawnText(Set(set)).toStdString(), caption);

  // A map change refreshes the captions, as on the other pages.
  qobject_cast<QRadioButton*>(Find(QStringLiteral("RadioButton5")))->click();
  EXPECT_EQ(DrawnText(Set(1)).toStdString(), "1: Standard");
  EXPECT_EQ(DrawnText(Set(26)).toStdString(), "26: ");
  qobject_cast<QRadioButton*>(Find(QStringLiteral("RadioButton1")))->click();
  EXPECT_EQ(DrawnText(Set(51)).toStdString(), "51: KICK & SNARE");
}

TEST_F(DrumSetPageTest, APressSoundsTheLastDrumNoteOnChannelTenAndAProgramButtonLeaves) {
  Start(1);
  MouseDown(Set(26));
  EXPECT_EQ(Last(4), (Shorts{0x0120B9, 0x0000B9, 0x0019C9, 0x642699}));
  EXPECT_EQ(Label("Label25"), QStringLiteral("TR-808 / 38 Snare Drum 1"));
  // A set has no picture: its label takes the picture's room, so that the instrument shows.
  EXPECT_TRUE(Find<ElidedLabel>(QStringLiteral("Label25"))->ShownText().startsWith(
      QStringLiteral("TR-808 / 38 Snare")));
  EXPECT_TRUE(Find(QStringLiteral("Image1"))->isHidden());
  EXPECT_EQ(Label("Label12"), QStringLiteral("26"));
  EXPECT_EQ(Label("Label10"), QStringLiteral("0"));
  EXPECT_EQ(StatusText(), QStringLiteral("1 音　発音中"));
  MouseUp(Set(26));
  EXPECT_EQ(Last(1), (Shorts{0x7F2689}));
  EXPECT_EQ(StatusText(), QStringLiteral("発音停止中"));

  // The letter keys and the on-screen keys play the set, and show their instruments.
  KeyDown(Qt::Key_D);
  EXPECT_EQ(Last(1), (Shorts{0x644099}));
  EXPECT_EQ(Label("Label25"), QStringLiteral("TR-808 / 64 Low Conga"));
  KeyUp(Qt::Key_D);
  EXPECT_EQ(Last(1), (Shorts{0x7F4089}));
  EXPECT_EQ(KeyToolTip(42), QStringLiteral("42 Closed Hi-hat"));
  EXPECT_EQ(KeyToolTip(88), QString()) << "no instrument on the key";

  // The set's button now sounds the last drum note played.
  Click(Set(9));
  EXPECT_EQ(Last(3), (Shorts{0x0008C9, 0x644099, 0x7F4089}));

  Click(Button(1));
  EXPECT_EQ(Last(4), (Shorts{0x0000B0, 0x0000C0, 0x644090, 0x7F4080}));
  EXPECT_EQ(Label("Label25"), QStringLiteral("Piano 1"));
  EXPECT_FALSE(Find(QStringLiteral("Image1"))->isHidden());
  EXPECT_EQ(KeyToolTip(42), QString()) << "out of drum mode the keys tell nothing";
}

TEST_F(DrumSetPageTest, SpaceOnAFocusedSetSoundsOnceAndALetterKeyTakesItsSet) {
  Start(1);
  Focus(Set(17));
  for (int i = 0; i < 3; ++i) KeyDown(Qt::Key_Space, Qt::NoModifier, i > 0);
  KeyUp(Qt::Key_Space);
  const Shorts sent = driver.ShortMessages();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x642699u), 1);
  EXPECT_EQ(Last(1), (Shorts{0x7F2689}));

  Focus(Set(33));
  KeyDown(Qt::Key_A);
  EXPECT_EQ(Last(2), (Shorts{0x0020C9, 0x643C99}));
  KeyUp(Qt::Key_A);
}

TEST_F(DrumSetPageTest, AllSoundOffSilencesChannelTenAndTheCloseEndsAHeldDrumNote) {
  Start(1);
  MouseDown(Set(26));
  Click(Find<QPushButton>(QStringLiteral("Button257")));
  EXPECT_EQ(Last(2), (Shorts{0x78B0, 0x78B9}));
  MouseUp(Set(26));

  MouseDown(Set(26));
  form->close();
  const std::vector<std::string> log = driver.Log();
  const auto closed = std::find(log.begin(), log.end(), "Close(h1)");
  ASSERT_NE(closed, log.end());
  ASSERT_NE(closed, log.begin());
  EXPECT_EQ(*(closed - 1), "ShortMsg(h1,0x7F2689)") << "the held drum note ends before the close";
}

TEST_F(DrumSetPageTest, OnTheBuiltInSynthesizerTheTooltipsNameTheKitAndMarkTheStandIns) {
  SoundingTones tones;
  tones.Kit(1) = {"Standard", false};
  for (int set = 2; set <= 128; ++set) tones.Kit(set) = {"Standard", true};
  tones.Kit(26) = {"TR-808", false};
  driver.SetSounding(0, tones);
  Start(1);
  EXPECT_EQ(Set(26)->toolTip(), QStringLiteral("26: TR-808\n内蔵シンセサイザー: TR-808"));
  EXPECT_EQ(Set(128)->toolTip(), QStringLiteral("128: CM-64/CM-32L\n内蔵シンセサイザー: Standard"));
  EXPECT_EQ(Set(128)->accessibleDescription(), QStringLiteral("内蔵シンセサイザー: Standard"));

  // A system port cannot tell.
  form->ComboBox1Change(1);
  EXPECT_EQ(Set(26)->toolTip(), QStringLiteral("26: TR-808"));
}

}  // namespace
}  // namespace tonewell::testing
