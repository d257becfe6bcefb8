#include <QWindow>

#include "WindowFixture.h"
#include "surfaces/widgets/KeyTable.h"

namespace tonewell {
namespace {

// The status is in the low byte, the note in the next and the velocity in the third: note 60 gives
// 0x643C90 for on and 0x7F3C80 for off.
constexpr std::uint32_t NoteOn(int note) { return 0x640090u | static_cast<std::uint32_t>(note) << 8; }
constexpr std::uint32_t NoteOff(int note) { return 0x7F0080u | static_cast<std::uint32_t>(note) << 8; }

struct Key {
  int shape;
  int note;
  QRect rect;
};

// The keys as the window description draws them, worked out from the top: E6 at y 0, each
// lower white key 16 pixels further down, each black key 4 pixels above the top of the white
// key a semitone below it.
std::vector<Key> DescribedKeys() {
  std::map<int, int> whiteTop;
  int top = 0;
  // Only white keys move the position on: 88 is at 0, 86 at 16 and 84 at 32.
  for (int note = 88; note >= 29; --note) {
    if (!IsBlackKey(note)) {
      whiteTop[note] = top;
      top += 16;
    }
  }
  std::vector<Key> keys;
  for (int shape = 1; shape <= 60; ++shape) {
    const int note = kShapeNotes[static_cast<std::size_t>(shape - 1)];
    keys.push_back({shape, note,
                    IsBlackKey(note) ? QRect(664, whiteTop[note - 1] - 4, 41, 10)
                                     : QRect(664, whiteTop[note], 73, 17)});
  }
  return keys;
}

class KeyboardTest : public testing::WindowFixture {
 protected:
  void SetUp() override { Start(); }
  QPoint InWindow(QPoint client) const { return Find("ClientArea")->mapTo(form.get(), client); }
  void Press(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(form->windowHandle(), button, {}, InWindow(client));
  }
  void Release(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(form->windowHandle(), button, {}, InWindow(client));
  }
  std::vector<std::uint32_t> NoteMessages() const {
    std::vector<std::uint32_t> notes;
    for (std::uint32_t m : driver.ShortMessages()) {
      // The mask ignores the channel; other messages, such as control changes (0xB0), are left
      // out.
      if ((m & 0xF0) == 0x90 || (m & 0xF0) == 0x80) notes.push_back(m);
    }
    return notes;
  }
};

TEST_F(KeyboardTest, EveryKeyStandsWhereDescribedAndSoundsItsNote) {
  const auto keys = DescribedKeys();
  std::set<int> notes;
  for (const Key& key : keys) {
    const QWidget* shape = Find(("Shape" + std::to_string(key.shape)).c_str());
    EXPECT_EQ(shape->geometry(), key.rect) << key.shape;
    notes.insert(key.note);
    // A white key is pressed right of the black keys, a black key in its middle.
    const QPoint at = IsBlackKey(key.note) ? key.rect.center() : QPoint(720, key.rect.center().y());
    driver.ClearLog();
    Press(at);
    Release(at);
    EXPECT_EQ(NoteMessages(), (std::vector<std::uint32_t>{NoteOn(key.note), NoteOff(key.note)}))
        << "Shape" << key.shape;
  }
  // Sixty different notes from 29 to 88 leave no gap, as 88 - 29 + 1 = 60.
  EXPECT_EQ(notes.size(), 60u);
  EXPECT_EQ(*notes.begin(), 29);
  EXPECT_EQ(*notes.rbegin(), 88);
  EXPECT_EQ(Find("Shape22")->accessibleName(), "C4");
  EXPECT_EQ(Find("Shape59")->accessibleName(), "F1");
}

TEST_F(KeyboardTest, WhereABlackKeyOverlapsAWhiteKeyTheBlackKeySounds) {
  // C4 (y 256..272) lies under C#4 (y 252..261) on its left part.
  Press({670, 258});
  Release({670, 258});
  Press({720, 258});
  Release({720, 258});
  EXPECT_EQ(NoteMessages(),
            (std::vector<std::uint32_t>{NoteOn(61), NoteOff(61), NoteOn(60), NoteOff(60)}));
}

TEST_F(KeyboardTest, RightAndMiddleButtonsSoundLikeTheLeft) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    driver.ClearLog();
    Press({720, 264}, button);
    Release({720, 264}, button);
    EXPECT_EQ(NoteMessages(), (std::vector<std::uint32_t>{NoteOn(60), NoteOff(60)})) << button;
  }
}

TEST_F(KeyboardTest, DoubleClickSoundsTwiceAndDragSoundsOnce) {
  // Qt reports the second press as a double-click event, which has to sound like a plain press.
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow({720, 264}));
  EXPECT_EQ(NoteMessages(), (std::vector<std::uint32_t>{NoteOn(60), NoteOff(60), NoteOn(60), NoteOff(60)}));

  driver.ClearLog();
  Press({720, 264});
  // The pointer crosses other keys and is released over note 77, yet the note that ends is the 60
  // that was pressed.
  QTest::mouseMove(form->windowHandle(), InWindow({720, 200}));
  QTest::mouseMove(form->windowHandle(), InWindow({720, 100}));
  Release({720, 100});
  EXPECT_EQ(NoteMessages(), (std::vector<std::uint32_t>{NoteOn(60), NoteOff(60)}));
}

TEST_F(KeyboardTest, KeysLeaveTheFocusWhereItWasAndTheCountFollowsHeldNotes) {
  QWidget* button = Find("Button257");
  button->setFocus();
  QApplication::processEvents();
  Press({720, 264});
  EXPECT_EQ(QApplication::focusWidget(), button);
  // A second button pressed on another key while the first is held.
  form->state().Note = 62;
  // Starts the note through the engine directly, while the mouse button is still down on key 60,
  // so two are held.
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "2 音　発音中");
  QTest::mouseClick(button, Qt::LeftButton);
  // Status 0xB0 with controller 0x78 is MIDI's All Sound Off; the count drops to none although no
  // key was released.
  EXPECT_EQ(driver.ShortMessages().back(), 0x78B0u);
  EXPECT_EQ(StatusText(), "発音停止中");
}

}  // namespace
}  // namespace tonewell

namespace tonewell {
namespace {

// Whether the key is lit, as it is while its note sounds.
bool Lit(QWidget* key) {
  const QImage drawn = key->grab().toImage();
  const QColor middle = drawn.pixelColor(drawn.rect().center());
  return middle != QColor(Qt::white) && middle != QColor(Qt::black);
}

class LitKeysTest : public testing::WindowFixture {
 protected:
  void SetUp() override { Start(); }
  QWidget* Key(int shape) const { return Find(QStringLiteral("Shape%1").arg(shape)); }
  // Lets the bytes arrive at the open MIDI input and the event loop wake to them.
  void Arrive(std::initializer_list<std::uint8_t> bytes) {
    midiInput.Arrive(bytes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return midiInput.Waiting() == 0; }));
  }
};

constexpr int kC4 = 22;  // Shape22, note 60
constexpr int kE4 = 20;  // Shape20, note 64
constexpr int kCSharp4 = 46;  // Shape46, note 61

TEST_F(LitKeysTest, AKeyIsLitWhileItsNoteSoundsWhateverPlaysIt) {
  EXPECT_FALSE(Lit(Key(kC4)));
  // The mouse.
  MouseDown(Key(kC4));
  EXPECT_TRUE(Lit(Key(kC4)));
  MouseUp(Key(kC4));
  EXPECT_FALSE(Lit(Key(kC4)));
  // The letter keys, a black key among them, held together.
  KeyDown(Qt::Key_A);
  KeyDown(Qt::Key_W);
  EXPECT_TRUE(Lit(Key(kC4)));
  EXPECT_TRUE(Lit(Key(kCSharp4)));
  KeyUp(Qt::Key_A);
  EXPECT_FALSE(Lit(Key(kC4)));
  EXPECT_TRUE(Lit(Key(kCSharp4)));
  KeyUp(Qt::Key_W);
  EXPECT_FALSE(Lit(Key(kCSharp4)));
  // A MIDI keyboard, with a note-off as a note-on of velocity 0.
  ASSERT_TRUE(form->inputPlayer().ChooseInput("Keys"));
  Arrive({0x93, 64, 90});
  EXPECT_TRUE(Lit(Key(kE4)));
  Arrive({0x93, 64, 0});
  EXPECT_FALSE(Lit(Key(kE4)));
}

TEST_F(LitKeysTest, AllSoundOffAndADeviceSwitchPutEveryKeyOut) {
  struct Case {
    const char* what;
    std::function<void()> silence;
  };
  const Case cases[] = {
      {"All Sound Off", [this] { Click(Find("Button257")); }},
      {"device switch", [this] { form->ComboBox1Change(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDown(Qt::Key_A);
    ASSERT_TRUE(form->inputPlayer().ChooseInput("Keys"));
    Arrive({0x90, 64, 90});
    ASSERT_TRUE(Lit(Key(kC4)) && Lit(Key(kE4)));
    c.silence();
    EXPECT_FALSE(Lit(Key(kC4)));
    EXPECT_FALSE(Lit(Key(kE4)));
    KeyUp(Qt::Key_A);
    ASSERT_TRUE(form->inputPlayer().ChooseInput(""));
  }
}

}  // namespace
}  // namespace tonewell
