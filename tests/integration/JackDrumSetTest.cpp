// The drum set page over a real JACK port, as a module plugged in there receives it: the
// rhythm part's preamble and notes on channel 10, the keyboards in drum mode, the way back
// to channel 1, and a held drum note across a device switch.
#include "JackReceiver.h"
#include "JackWindowFixture.h"
#include "catalogue/widgets/PageButton.h"

namespace tonewell::testing {
namespace {

// The twelve controllers of a note at the start values, on a channel: the sound controllers
// at 64, pan 64, modulation 0, reverb 40, chorus 0.
std::vector<Bytes> Controllers(std::uint8_t status) {
  std::vector<Bytes> sent;
  constexpr std::uint8_t kSoundControllers[] = {78, 77, 76, 72, 75, 73, 71, 74};
  for (const std::uint8_t controller : kSoundControllers) {
    sent.push_back({status, controller, 64});
  }
  sent.push_back({status, 10, 64});
  sent.push_back({status, 1, 0});
  sent.push_back({status, 91, 40});
  sent.push_back({status, 93, 0});
  return sent;
}

std::vector<Bytes> Then(std::vector<Bytes> first, const std::vector<Bytes>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class JackDrumSet : public JackWindowFixture {
 protected:
  // Starts on the SC-55 map and moves to the module's port; what the switch sends is taken.
  void StartOn(Receiver& module) {
    Start(1);
    ChooseDevice(QString::fromStdString(module.portName()));
    ASSERT_EQ(StatusText(), "音源変更処理終了");
    module.Take(2);  // the GS reset and the scale tuning
  }

  PageButton* Set(int n) const { return Find<PageButton>(QStringLiteral("DrumSetButton%1").arg(n)); }
};

TEST_F(JackDrumSet, ASetPlaysOnChannelTenUntilAProgramButtonReturnsToChannelOne) {
  Receiver module("TonewellModule");
  StartOn(module);

  MouseDown(Set(26));
  const std::vector<Bytes> drumNote = Then(
      Controllers(0xB9), {{0xB9, 32, 1}, {0xB9, 0, 0}, {0xC9, 25}, {0x99, 38, 100}});
  EXPECT_EQ(module.Take(drumNote.size()), drumNote);
  MouseUp(Set(26));
  EXPECT_EQ(module.Take(1), (std::vector<Bytes>{{0x89, 38, 127}}));

  KeyDown(Qt::Key_A);
  KeyUp(Qt::Key_A);
  const std::vector<Bytes> letter = Then(
      Controllers(0xB9), {{0xB9, 32, 1}, {0xB9, 0, 0}, {0xC9, 25}, {0x99, 60, 100}, {0x89, 60, 127}});
  EXPECT_EQ(module.Take(letter.size()), letter);

  Click(Button(1));
  const std::vector<Bytes> melodic = Then(
      Controllers(0xB0), {{0xB0, 32, 1}, {0xB0, 0, 0}, {0xC0, 0}, {0x90, 60, 100}, {0x80, 60, 127}});
  EXPECT_EQ(module.Take(melodic.size()), melodic);
}

TEST_F(JackDrumSet, ADrumNoteHeldAcrossADeviceSwitchEndsOnTheOldDevice) {
  Receiver first("TonewellModule");
  Receiver second("TonewellOther");
  StartOn(first);
  MouseDown(Set(26));
  EXPECT_EQ(first.Take(16).back(), (Bytes{0x99, 38, 100}));

  ChooseDevice(QString::fromStdString(second.portName()));
  // The old device's All Sound Off on channel 10, then the note's own note-off.
  EXPECT_EQ(first.Take(2), (std::vector<Bytes>{{0xB9, 120, 0}, {0x89, 38, 127}}));
  EXPECT_EQ(StatusText(), "音源変更処理終了");
  MouseUp(Set(26));
  EXPECT_EQ(first.Take(1), std::vector<Bytes>{}) << "nothing more reaches the old device";
  // The new device has the switch's reset of every channel, the GS reset and the tuning alone.
  const std::vector<Bytes> switched = second.Take(16 + 2 + 1);
  EXPECT_EQ(switched.size(), 16u + 2);
  for (const Bytes& message : switched) EXPECT_NE(message.front(), 0x89) << "a note-off";
}

}  // namespace
}  // namespace tonewell::testing
