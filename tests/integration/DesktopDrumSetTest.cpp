// The drum set page on a real X server, in the window's own font: the tone label of a set's
// note, and the tooltip a key shows when the pointer rests on it in drum mode.
#include <QToolTip>

#include "DesktopFixture.h"
#include "app/widgets/ElidedLabel.h"
#include "surfaces/widgets/Keyboard.h"

namespace tonewell::testing {
namespace {

class DesktopDrumSetTest : public DesktopFixture {
 protected:
  KeyShape* Key(int note) const {
    for (auto* key : form->findChildren<KeyShape*>()) {
      if (key->note() == note) return key;
    }
    ADD_FAILURE() << "no key for note " << note;
    return nullptr;
  }
};

TEST_F(DesktopDrumSetTest, ASetsNoteNamesItsInstrumentAndTheKeysTellTheirsWhenThePointerRests) {
  auto* set = Find(QStringLiteral("DrumSetButton26"));
  ClickThroughServer(set);
  auto* label = Find<ElidedLabel>(QStringLiteral("Label25"));
  ASSERT_TRUE(WaitFor([&] { return label->text() == QStringLiteral("TR-808 / 38 Snare Drum 1"); }));
  EXPECT_TRUE(label->ShownText().startsWith(QStringLiteral("TR-808 / 38 Snare")))
      << label->ShownText().toStdString();

  KeyShape* key = Key(42);
  ASSERT_NE(key, nullptr);
  const QPoint centre = key->mapToGlobal(key->rect().center());
  input.MoveTo(centre.x(), centre.y());
  EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("42 Closed Hi-hat"));

  // Out of drum mode the keys tell nothing.
  ClickThroughServer(Button(1));
  ASSERT_TRUE(WaitFor([&] { return label->text() == QStringLiteral("Piano 1"); }));
  QToolTip::hideText();
  input.MoveTo(centre.x(), centre.y());
  QTest::qWait(1500);
  EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("42 Closed Hi-hat"));
}

}  // namespace
}  // namespace tonewell::testing
