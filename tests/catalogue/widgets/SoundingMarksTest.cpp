// While a device that knows what it really plays is open (the built-in synthesizer), every
// page button tells it: the preset's name in the tooltip, and a muted caption where the
// capital tone stands in for a missing variation. The captions themselves never change.
#include <QImage>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

constexpr const char* kPrefix = "\n内蔵シンセサイザー: ";

// Device 0 plays its own preset in bank 0 and for program 5 in bank 8, and the capital tone
// of the program in every other bank; device 1 is a system port that cannot tell.
SoundingTones FakeSynthesizer() {
  SoundingTones tones;
  for (int program = 1; program <= SoundingTones::kPrograms; ++program) {
    for (int bank = 0; bank < SoundingTones::kBanks; ++bank) {
      tones.At(program, bank) = {"Capital " + std::to_string(program), bank != 0};
    }
  }
  tones.At(5, 8) = {"Detuned EP 1", false};
  return tones;
}

class SoundingMarksTest : public WindowFixture {
 protected:
  SoundingMarksTest() { driver.SetSounding(0, FakeSynthesizer()); }

  // The darkest grey level the button draws: its caption's ink.
  int Ink(QPushButton* button) const {
    Reveal(button);
    const QImage image = button->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
  }

  struct Expected {
    int button;
    const char* caption;
    const char* preset;  // null: the device cannot tell
    bool muted;
  };

  void ExpectMarks(std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.button);
      QPushButton* button = Button(e.button);
      const QString caption = QString::fromUtf8(e.caption);
      EXPECT_EQ(DrawnText(button), caption);
      EXPECT_EQ(button->accessibleName(), caption);
      const QString sounding = e.preset == nullptr
                                   ? QString()
                                   : QString::fromUtf8(kPrefix) + QString::fromUtf8(e.preset);
      EXPECT_EQ(button->toolTip(), caption + sounding);
      EXPECT_EQ(button->accessibleDescription(), sounding.mid(1));
      // Every button with a caption as dark as an ordinary one is drawn plainly.
      EXPECT_EQ(Ink(button) > plainInk_ + 40, e.muted) << Ink(button) << " against " << plainInk_;
    }
  }

  void StartAndMeasure() {
    Start();
    plainInk_ = Ink(Button(1));  // program 1 in bank 0: the device's own preset
  }

  int plainInk_ = 0;
};

TEST_F(SoundingMarksTest, ButtonsNameThePresetThatSoundsAndMuteTheCapitalToneStandIns) {
  StartAndMeasure();
  ExpectMarks({{1, "1: Piano 1", "Capital 1", false},
               {5, "5: E.Piano 1", "Capital 5", false},
               {129, "0: Piano 1", "Capital 1", false},
               {130, "1: UprightPiano", "Capital 1", true},
               {132, "3: ", "Capital 1", true}});

  // A new program: the bank page tells what program 5 plays in each bank.
  Click(Button(5));
  ExpectMarks({{137, "8: St.Soft EP", "Detuned EP 1", false},
               {138, "9: Cho. E.Piano", "Capital 5", true},
               {129, "0: E.Piano 1", "Capital 5", false}});

  // A new bank: the program page follows bank 8.
  Click(Button(137));
  ExpectMarks({{5, "5: St.Soft EP", "Detuned EP 1", false},
               {1, "1: Upright Piano w", "Capital 1", true}});

  // Another map changes the captions, not what sounds: the device takes no map.
  qobject_cast<QRadioButton*>(Find(QStringLiteral("RadioButton5")))->click();
  ExpectMarks({{5, "5: ", "Detuned EP 1", false}, {1, "1: ", "Capital 1", true}});
}

TEST_F(SoundingMarksTest, MarksFollowADeviceSwitchAndShowNothingForSystemPorts) {
  StartAndMeasure();
  form->ComboBox1Change(1);
  ExpectMarks({{1, "1: Piano 1", nullptr, false}, {130, "1: UprightPiano", nullptr, false}});

  // A failed open leaves no device, and nothing to tell.
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::NoDriver));
  form->ComboBox1Change(0);
  ExpectMarks({{130, "1: UprightPiano", nullptr, false}});

  form->ComboBox1Change(0);
  ExpectMarks({{1, "1: Piano 1", "Capital 1", false}, {130, "1: UprightPiano", "Capital 1", true}});
}

}  // namespace
}  // namespace tonewell::testing
