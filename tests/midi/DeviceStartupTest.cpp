/*
 * Runs the device stages of start-up against a recording driver and checks the exact order of
 * driver calls, window events and message boxes. StartDevice drives a MidiPort, whose calls and
 * waits land in the driver's log, while the view stamps each of its own entries with that log's
 * length. The two logs can therefore be lined up without a shared clock. The last test leaves
 * start-up aside and checks how a saved device is matched to a list position.
 */
#include <gtest/gtest.h>

#include "RecordingDriver.h"
#include "midi/DeviceChoice.h"
#include "midi/DeviceStartup.h"

namespace tonewell {
namespace {

using testing::RecordingDriver;
using testing::RecordingNotifier;
using Log = std::vector<std::string>;

// The h1 in the text is the handle of a first successful open; after a failed open the same bytes
// are logged with h0.
constexpr const char* kGsReset = "LongMsg(h1,F0 41 10 42 12 40 00 7F 00 41 F7)";

// What the window is told, each entry with the number of driver calls made before it, so
// that the stages can be read against the bytes.
class RecordingView final : public StartupView {
 public:
  explicit RecordingView(const RecordingDriver& driver) : driver_(driver) {}
  void SetStatusText(const std::string& text) override { Add(text); }
  void ProcessPendingMessages() override { Add("<processed>"); }
  void ShowDeviceList(const std::vector<std::string>& names, int chosen) override {
    std::string entry = "list";
    for (const std::string& name : names) entry += " " + name;
    Add(entry + " chosen " + std::to_string(chosen));
  }
  void ClearHeldKeys() override { Add("<keys cleared>"); }
  Log events;

 private:
  // The stamp is taken when the event arrives, so "@3" means three entries, waits included, were
  // already in the driver's log.
  void Add(const std::string& event) {
    events.push_back(event + " @" + std::to_string(driver_.Log().size()));
  }
  const RecordingDriver& driver_;
};

class DeviceStartupTest : public ::testing::Test {
 protected:
  void Start(const SavedDevice& saved = {}) { StartDevice(port, saved, state, view, notifier); }

  // Declared before the port and the view, which are built from it; members initialize in
  // declaration order.
  RecordingDriver driver{2};
  MidiPort port{driver, driver.sleeper()};
  PlayerState state;
  RecordingView view{driver};
  RecordingNotifier notifier;
};

TEST_F(DeviceStartupTest, FirstStartListsOpensTheFirstDeviceResetsItAndWaits) {
  // Values unlike the defaults, so that the comparison below shows which fields start-up sets back
  // and that Map alone keeps its value.
  state.Map = 2;
  state.Note = 72;
  state.Velocity = 7;
  state.SoundingNotes = 3;
  Start();
  EXPECT_EQ(driver.Log(), (Log{"GetDevCaps(0)", "GetDevCaps(1)", "Open(0)", "PrepareHeader(h1,64)",
                               kGsReset, "Sleep(100)"}));
  // The stage texts are painted before the open and before the reset.
  EXPECT_EQ(view.events, (Log{"list Device 0 Device 1 chosen 0 @2", "音源の確保中 @2",
                              "<processed> @2", "<keys cleared> @3", "音源の初期化中 @3",
                              "<processed> @3"}));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(port.CurrentDevice, 0);
  PlayerState expected;
  expected.Map = 2;  // from the settings file, kept
  EXPECT_EQ(std::tie(state.Note, state.Program, state.Bank, state.Map, state.Velocity, state.Chorus,
                     state.Reverb, state.Modulation, state.Pan, state.SoundingNotes, state.KeyRepeatGuard),
            std::tie(expected.Note, expected.Program, expected.Bank, expected.Map, expected.Velocity,
                     expected.Chorus, expected.Reverb, expected.Modulation, expected.Pan,
                     expected.SoundingNotes, expected.KeyRepeatGuard));
}

TEST_F(DeviceStartupTest, SavedDeviceIsOpenedByItsDeviceNumber) {
  driver.SetDevices({"Synth", "Broken", "Port A", "Port B"});
  // Device 1 drops out of the list, so device number 3 sits at position 2; opening by position
  // would log Open(2).
  driver.FailCapabilities(1);
  Start({3, "Port B"});
  EXPECT_EQ(view.events.front(), "list Synth Port A Port B chosen 2 @4");
  EXPECT_EQ(driver.Count("Open"), 1);
  // Entries 0 to 3 are the four capability queries, one per device, including the one that fails.
  EXPECT_EQ(driver.Log()[4], "Open(3)");
  EXPECT_EQ(port.CurrentDevice, 3);
}

TEST_F(DeviceStartupTest, FailedOpenIsRetriedReportedOnceAndStartUpGoesOn) {
  // Six failures use up the first open and all five retries; one fewer and the last retry would
  // succeed without a box.
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::Allocated));
  Start();
  const Log retry = {"Close(h0)", "Sleep(500)", "Open(0)"};
  Log expected = {"GetDevCaps(0)", "GetDevCaps(1)", "Open(0)"};
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), retry.begin(), retry.end());
  // The reset and its wait follow even though no device opened, hence the null handle h0.
  expected.insert(expected.end(), {"PrepareHeader(h0,64)", "LongMsg(h0,F0 41 10 42 12 40 00 7F 00 41 F7)",
                                   "Sleep(100)"});
  EXPECT_EQ(driver.Log(), expected);
  EXPECT_EQ(notifier.messages, (Log{"ALLOCATED"}));
  // The log has 3 + 5 * 3 + 3 = 21 entries; the last repaint comes before the final three, at @18.
  EXPECT_EQ(view.events.back(), "<processed> @" + std::to_string(expected.size() - 3));
}

TEST_F(DeviceStartupTest, OpenReportsFollowTheStartUpTableAndTheDriversNote) {
  struct Case {
    std::vector<MmResult> opens;
    std::string note;
    Log messages;
  };
  const std::vector<Case> cases = {
      {{MmResult::NoDriver}, "", {}},  // a retry that works says nothing
      {std::vector<MmResult>(6, MmResult::NoDriver), "音声出力が見つかりません。",
       {"NODRIVER\n音声出力が見つかりません。"}},
      {std::vector<MmResult>(6, MmResult::NotReady), "", {"ＭＩＤＩデバイスが開けません"}},
      {{}, "代わりの音で鳴らします。", {"代わりの音で鳴らします。"}},
  };
  for (const Case& c : cases) {
    // A new driver for each case keeps the scripted results, the note and the call counts from
    // carrying over.
    RecordingDriver fresh(1);
    MidiPort freshPort(fresh, fresh.sleeper());
    RecordingView freshView(fresh);
    RecordingNotifier told;
    fresh.ScriptOpen(0, c.opens);
    fresh.SetOpenNote(c.note);
    StartDevice(freshPort, {}, state, freshView, told);
    EXPECT_EQ(told.messages, c.messages) << c.opens.size() << " " << c.note;
    // One reset in every case, whether the open succeeded at once, on a retry or not at all.
    EXPECT_EQ(fresh.Count("LongMsg"), 1);
  }
}

TEST_F(DeviceStartupTest, MachineWithoutDevicesListsNothingAndTriesDeviceZero) {
  driver.SetDevices({});
  Start({5, "Synth"});
  // No capability query precedes the list, hence @0, and -1 marks that no entry is chosen; the
  // open still goes to device 0.
  EXPECT_EQ(view.events.front(), "list chosen -1 @0");
  EXPECT_EQ(port.CurrentDevice, 0);
  EXPECT_EQ(driver.Count("Open"), 6);
  EXPECT_EQ(notifier.messages, (Log{"BADDEVICEID"}));
  EXPECT_EQ(driver.Log().back(), "Sleep(100)");
}

TEST(DeviceChoiceTest, SavedDeviceIsFoundByNumberAndNameThenByName) {
  testing::RecordingDriver driver(4);
  driver.SetDevices({"Synth", "Port A", "Port B", "Port A"});
  driver.FailCapabilities(1);
  MidiPort port(driver, driver.sleeper());
  // Positions 0, 1, 2 stand for device numbers 0, 2, 3, so a number mistaken for a position gives
  // a wrong answer below.
  const auto names = port.FillDeviceList();  // Synth(0), Port B(2), Port A(3)
  struct Case {
    int number;
    std::string name;
    int position;
  };
  const std::vector<Case> cases = {
      {3, "Port A", 2},   // its number and name still agree
      {2, "Port B", 1},   // number 2 sits at position 1 after the failed device
      {0, "Port B", 1},   // the number now names another device: found by name
      {9, "Port A", 2},   // unknown number: first entry of that name
      {2, "gone", 0},     // the name is not there: the first entry
      {0, "none", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSavedDevice(names, port, c.number, c.name), c.position) << c.number << c.name;
  }
  // An empty list yields -1, not the fallback to entry 0, although the port itself has been
  // filled.
  EXPECT_EQ(ChooseSavedDevice({}, port, 0, "Synth"), -1);
}

}  // namespace
}  // namespace tonewell
