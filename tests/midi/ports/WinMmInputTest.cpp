/*
 * Checks WinMmInput against FakeWinMm: which inputs it lists, which it opens, and how arriving
 * messages get from the system to the window. A message passed to `fake.Arrive` is filtered,
 * queued and signalled through `Wake()`, and the test then takes it with `Next`. The last test
 * joins this to InputPlayer, NoteEngine and an output on the same fake, following one key from
 * input to wire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeWinMm.h"
#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/InputPlayer.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/ports/WinMmDriver.h"
#include "midi/ports/WinMmInput.h"

namespace tonewell {
namespace {

using testing::FakeWinMm;
using Names = std::vector<std::string>;

// Copies only the first `size` bytes, so a two-byte message does not drag an unused third byte
// into the comparison.
std::vector<std::uint8_t> Bytes(const InputMessage& m) { return {m.bytes.begin(), m.bytes.begin() + m.size}; }

class WinMmInputTest : public ::testing::Test {
 protected:
  WinMmInputTest() {
    // Device 1 does not answer its query and is left out, so the name ending in "(2)" belongs to
    // device 2. The list is filled after `input` was built, so the input has to ask the system
    // later and not in its constructor.
    fake.inputs = {{u"USB MIDI Interface"}, {u"Pads", MMSYSERR_NODRIVER}, {u"USB MIDI Interface"},
                   {u"Ünïcödé Keyboard Controller 49 Keys (USB)"}};
  }

  // What the input lets the window take.
  std::vector<std::vector<std::uint8_t>> Taken() {
    std::vector<std::vector<std::uint8_t>> taken;
    InputMessage m;
    while (input.Next(m)) taken.push_back(Bytes(m));
    return taken;
  }

  // Declared before the input so that it outlives it.
  FakeWinMm fake;
  WinMmInput input{FakeWinMm::InputCalls()};
};

TEST_F(WinMmInputTest, ListsTheSystemsInputsWithEqualNamesNumbered) {
  EXPECT_EQ(input.InputNames(), (Names{"USB MIDI Interface", "USB MIDI Interface (2)",
                                       "Ünïcödé Keyboard Controller 49 K"}));
}

TEST_F(WinMmInputTest, TheChosenInputWakesTheWindowWithWhatArrives) {
  ASSERT_TRUE(input.Open("USB MIDI Interface (2)"));
  // Messages are packed with the status in the lowest byte: 0x403C90 is 90 3C 40.
  EXPECT_FALSE(fake.Arrive(0, 0x403C90)) << "the other input of that name was opened";
  EXPECT_FALSE(input.Wake().Wait(0));

  ASSERT_TRUE(fake.Arrive(2, 0x403C90));
  EXPECT_TRUE(input.Wake().Wait(0));
  // The signal stays set until cleared; left set, it would hide whether the clock and sensing
  // messages below wake the window.
  input.Wake().Clear();
  ASSERT_TRUE(fake.Arrive(2, 0xF8));    // clock
  ASSERT_TRUE(fake.Arrive(2, 0xFE));    // active sensing
  ASSERT_TRUE(fake.Arrive(2, 0x0000F0, MIM_LONGDATA));
  EXPECT_FALSE(input.Wake().Wait(0)) << "nothing the keys play came";
  ASSERT_TRUE(fake.Arrive(2, 0x0005C0));  // a program change has one data byte
  ASSERT_TRUE(fake.Arrive(2, 0x003C80));
  EXPECT_EQ(Taken(), (std::vector<std::vector<std::uint8_t>>{
                         {0x90, 0x3C, 0x40}, {0xC0, 0x05}, {0x80, 0x3C, 0x00}}));
}

TEST_F(WinMmInputTest, ClosingLetsGoOfTheInputAndWhatItLeft) {
  ASSERT_TRUE(input.Open("USB MIDI Interface"));
  ASSERT_TRUE(fake.Arrive(0, 0x403C90));
  input.Close();
  EXPECT_EQ(fake.OpenInputs(), 0);
  EXPECT_FALSE(fake.Arrive(0, 0x403E90));
  // Close also drops a message that had arrived but was not yet taken, and withdraws its wake
  // signal, so no old note sounds later.
  EXPECT_TRUE(Taken().empty());
  EXPECT_FALSE(input.Wake().Wait(0));
  EXPECT_FALSE(input.OpenInputPresent());
}

TEST_F(WinMmInputTest, AnInputThatIsNotThereOrDoesNotOpenLeavesNoneOpen) {
  fake.inputs[0].openResult = MMSYSERR_ALLOCATED;  // another program holds it
  ASSERT_TRUE(input.Open("USB MIDI Interface (2)"));
  // The old input is closed before the new one is tried, so a failure does not fall back to it.
  EXPECT_FALSE(input.Open("USB MIDI Interface"));
  EXPECT_EQ(fake.OpenInputs(), 0) << "the input open before is let go too";
  EXPECT_FALSE(input.Open("Pads")) << "not listed: its capability query fails";
  EXPECT_FALSE(input.OpenInputPresent());
}

TEST_F(WinMmInputTest, NoticesThatTheOpenInputHasGone) {
  ASSERT_TRUE(input.Open("Ünïcödé Keyboard Controller 49 K"));
  EXPECT_TRUE(input.OpenInputPresent());
  // Removing the last entry leaves the numbers of the other devices unchanged.
  fake.inputs.pop_back();  // unplugged
  EXPECT_FALSE(input.OpenInputPresent());
}

// A key on the keyboard sounds on the module, both through the system's MIDI.
TEST_F(WinMmInputTest, AKeyPlaysTheChosenToneOnTheOutput) {
  fake.outputs = {{u"SC-88Pro"}};
  WinMmDriver driver{FakeWinMm::OutputCalls()};
  FakeWinMm::ClockSleeper sleeper{fake};
  MidiPort port{driver, sleeper};
  (void)port.FillDeviceList();
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  PlayerState state;
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  testing::RecordingView view;
  testing::RecordingStatus status;
  NoteEngine engine{port, state, catalogue, view, status};
  InputPlayer player{input, port, engine};
  ASSERT_TRUE(player.ChooseInput("USB MIDI Interface"));

  ASSERT_TRUE(fake.Arrive(0, 0x503C93));  // channel 4, velocity 80
  ASSERT_TRUE(input.Wake().Wait(0));
  // Cleared before the queue is emptied: a message arriving during PlayWaiting then sets the
  // signal anew, whereas clearing afterwards could lose it.
  input.Wake().Clear();
  player.PlayWaiting();
  ASSERT_FALSE(fake.wire.empty());
  EXPECT_EQ(fake.wire.end()[-2], "0: C0 00") << "the chosen tone first";
  // The key came in on channel 4 (status 93) but goes out as 90; note 3C and velocity 50 hex,
  // which is 80, pass unchanged.
  EXPECT_EQ(fake.wire.back(), "0: 90 3C 50") << "on part 1, at the key's velocity";
}

}  // namespace
}  // namespace tonewell
