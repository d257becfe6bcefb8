#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "RecordingDriver.h"
#include "RecordingView.h"
#include "ScriptedInput.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/InputPlayer.h"
#include "midi/InputQueue.h"

namespace tonewell {
namespace {

using testing::RecordingDriver;
using testing::RecordingNotifier;
using testing::RecordingView;
using testing::ScriptedInput;
using Shorts = std::vector<std::uint32_t>;
using Log = std::vector<std::string>;

// The settings before a note at the start values: sound controllers at 64, pan 64,
// modulation 0, reverb 40, chorus 0, map 4, bank 0, program 1.
const Shorts kStartSettings = {0x404EB0, 0x404DB0, 0x404CB0, 0x4048B0, 0x404BB0,
                               0x4049B0, 0x4047B0, 0x404AB0, 0x400AB0, 0x0001B0,
                               0x285BB0, 0x005DB0, 0x0420B0, 0x0000B0, 0x0000C0};

// Takes the first list by value, so appending leaves the caller's list, often the shared
// kStartSettings, unchanged.
Shorts Then(Shorts first, const Shorts& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The status bar, and the window's message pump: `duringPump` runs where the window would
// process its pending messages, as input arriving in the middle of a device switch does.
class PumpingStatus final : public StatusSink {
 public:
  void SetStatusText(const std::string& text) override { current = text; }
  void ProcessPendingMessages() override {
    // Tests that set no callback leave it empty, and calling an empty std::function would throw.
    if (duringPump) duringPump();
  }
  std::string current;
  std::function<void()> duringPump;
};

// Members are built in the order declared and destroyed in reverse. The engine and the player hold
// on to the objects above them, so both must stay below what they use.
class InputPlayerTest : public ::testing::Test {
 protected:
  InputPlayerTest() {
    // The list is filled because a switch of the output names its target by list position.
    // Clearing the driver's log leaves input.log alone, so that one still begins with Open(Keys).
    catalogue.BuildToneCatalogue();
    (void)port.FillDeviceList();
    EXPECT_EQ(port.OpenDevice(0), MmResult::NoError);
    EXPECT_TRUE(player.ChooseInput("Keys"));
    driver.ClearLog();
  }

  // Lets the bytes arrive and plays them, as the window does when the input wakes it.
  void Arrive(std::initializer_list<std::uint8_t> bytes) {
    input.Arrive(bytes);
    // Arriving bytes just wait in the input; nothing sounds until PlayWaiting takes them out.
    player.PlayWaiting();
  }

  RecordingDriver driver{2};
  MidiPort port{driver, driver.sleeper()};
  PlayerState state;
  ToneCatalogue catalogue;
  RecordingView view;
  PumpingStatus status;
  RecordingNotifier notifier;
  NoteEngine engine{port, state, catalogue, view, status};
  ScriptedInput input;
  InputPlayer player{input, port, engine};
};

// Messages are packed with the status in the low byte: note 60 at velocity 80 is 0x50, 0x3C, 0x90,
// so 0x503C90. The channel nibble is dropped, which turns 0x93 and 0x9F into 0x90. Release
// velocity is kept (20 is 0x14), and a note-on of velocity 0 goes out in that form, not rewritten
// as a note-off.
TEST_F(InputPlayerTest, FirstNoteCarriesTheSettingsWithItsOwnVelocityAndLaterNotesGoAlone) {
  Arrive({0x93, 60, 80});   // channel 4
  Arrive({0x9F, 64, 33});   // channel 16
  Arrive({0x80, 60, 20});
  Arrive({0x90, 64, 0});    // a note-on of velocity 0 ends the note
  EXPECT_EQ(driver.ShortMessages(),
            Then(kStartSettings, {0x503C90, 0x214090, 0x143C80, 0x004090}));
  EXPECT_EQ(state.Note, 60) << "the input leaves the note of the pages and letter keys alone";
  EXPECT_EQ(view.shownProgram, 1);
  EXPECT_EQ(view.refreshes, 2) << "read-outs and captions refreshed on each note-on";
}

// The count in the status text is PlayerState's SoundingNotes, and the stopped text replaces it
// when the last note ends.
TEST_F(InputPlayerTest, CountAndStatusFollowTheInputsNotes) {
  Arrive({0x90, 60, 100});
  EXPECT_EQ(status.current, "1 音　発音中");
  Arrive({0x90, 64, 100});
  EXPECT_EQ(status.current, "2 音　発音中");
  Arrive({0x80, 60, 64});
  EXPECT_EQ(status.current, "1 音　発音中");
  Arrive({0x80, 64, 64});
  EXPECT_EQ(status.current, "発音停止中");
  EXPECT_EQ(state.SoundingNotes, 0);
}

// Each change that StartNote would send differently brings the settings back before the
// next note; the velocity slider, which the incoming velocity replaces, does not.
TEST_F(InputPlayerTest, AChangedToneOrControllerSendsTheSettingsOnceBeforeTheNextNote) {
  struct Change {
    const char* what;
    std::function<void(PlayerState&, RecordingView&)> apply;
    std::uint32_t changed;  // the settings message that differs, 0 for none
  };
  // The wire value of a program is one less than the state's, so program 5 is sent as 0x04. Slider
  // 7 drives controller 74 (0x4A), and its position 20 is 0x14.
  const std::vector<Change> changes = {
      {"program", [](PlayerState& s, RecordingView&) { s.Program = 5; }, 0x0004C0},
      {"bank", [](PlayerState& s, RecordingView&) { s.Bank = 8; }, 0x0800B0},
      {"map", [](PlayerState& s, RecordingView&) { s.Map = 2; }, 0x0220B0},
      {"reverb", [](PlayerState& s, RecordingView&) { s.Reverb = 0; }, 0x005BB0},
      {"pan", [](PlayerState& s, RecordingView&) { s.Pan = 0; }, 0x000AB0},
      {"cutoff slider", [](PlayerState&, RecordingView& v) { v.positions[7] = 20; }, 0x144AB0},
      {"velocity slider", [](PlayerState& s, RecordingView&) { s.Velocity = 5; }, 0},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Back to the start values for each case, so that a single setting differs when the change is
    // applied.
    state = PlayerState{};
    view.positions.clear();
    // This note makes the player send and remember the start settings; the log is then cleared, so
    // that what follows comes from the change alone.
    Arrive({0x90, 60, 100});
    Arrive({0x80, 60, 0});
    driver.ClearLog();
    change.apply(state, view);
    Arrive({0x90, 62, 90});
    Arrive({0x90, 64, 90});
    const Shorts sent = driver.ShortMessages();
    if (change.changed == 0) {
      EXPECT_EQ(sent, (Shorts{0x5A3E90, 0x5A4090}));
      continue;
    }
    // Fifteen settings and two notes. The whole block is repeated even though one value changed,
    // and it comes before the first note, which is why the notes sit at 15 and 16.
    ASSERT_EQ(sent.size(), 17u);
    EXPECT_NE(std::find(sent.begin(), sent.end(), change.changed), sent.end());
    EXPECT_EQ(sent[15], 0x5A3E90u);
    EXPECT_EQ(sent[16], 0x5A4090u) << "only the first note after the change";
    // Ends the held notes, so the next case starts with none from this one.
    Arrive({0x80, 62, 0});
    Arrive({0x80, 64, 0});
  }
}

// Controllers 1, 11, 64, 66 and 67 and pitch bend pass with their data unchanged; only the channel
// is replaced. For example E5 00 40 becomes E0 with 00 and 40, packed as 0x4000E0. Bank select and
// program change from the input are dropped, so the tone stays the one in PlayerState.
TEST_F(InputPlayerTest, WheelsAndPedalsGoToChannelOneAndEverythingElseIsDropped) {
  struct Case {
    std::initializer_list<std::uint8_t> in;
    Shorts out;
  };
  const Case cases[] = {
      {{0xE5, 0x00, 0x40}, {0x4000E0}},  // pitch bend
      {{0xB2, 1, 90}, {0x5A01B0}},       // modulation
      {{0xB2, 11, 70}, {0x460BB0}},      // expression
      {{0xB9, 64, 127}, {0x7F40B0}},     // sustain
      {{0xBF, 66, 127}, {0x7F42B0}},     // sostenuto
      {{0xB0, 67, 0}, {0x0043B0}},       // soft pedal
      {{0xB0, 7, 100}, {}},              // volume
      {{0xB0, 0, 3}, {}},                // bank select
      {{0xB0, 120, 0}, {}},              // all sound off
      {{0xC0, 5}, {}},                   // program change
      {{0xD0, 40}, {}},                  // channel pressure
      {{0xA0, 60, 40}, {}},              // key pressure
      {{0xF8}, {}},                      // clock
      {{0xFE}, {}},                      // active sensing
      {{0xF2, 1, 2}, {}},                // song position
      {{0x3C, 0x40}, {}},                // running status: no status byte
      {{0x90, 0x80, 0x40}, {}},          // a data byte out of range
  };
  for (const Case& c : cases) {
    driver.ClearLog();
    Arrive(c.in);
    EXPECT_EQ(driver.ShortMessages(), c.out) << "first byte " << int(*c.in.begin());
  }
  EXPECT_EQ(state.SoundingNotes, 0);
}

// A note-off counts just when the input has that note down. Otherwise a stray one would lower a
// count that belongs to a note started elsewhere, here the 1 set by hand.
TEST_F(InputPlayerTest, ANoteOffWithNoNoteOfTheInputsSoundingSendsNothing) {
  Arrive({0x80, 60, 64});
  Arrive({0x90, 61, 0});
  EXPECT_TRUE(driver.Log().empty());
  state.SoundingNotes = 1;  // a letter key's note
  Arrive({0x80, 60, 64});
  EXPECT_EQ(state.SoundingNotes, 1);
}

// The waiting note 72 is played first (0x644890), so that it is known as held and gets its
// note-off with the others. Note 60 was pressed twice and is ended twice; 67 was already released
// and is skipped. The forced note-offs carry velocity 127. Sustain is still down and gets
// 0x0040B0, while sostenuto is up again and gets nothing.
TEST_F(InputPlayerTest, ChangingTheInputEndsEachHeldNoteAndLetsThePedalsUp) {
  Arrive({0x90, 60, 100});
  Arrive({0x91, 60, 100});  // the same note from two channels: two notes held
  Arrive({0x90, 67, 100});
  Arrive({0x80, 67, 0});
  Arrive({0xB0, 64, 127});  // sustain down
  Arrive({0xB0, 66, 127});
  Arrive({0xB0, 66, 0});    // sostenuto up again
  input.Arrive({0x90, 72, 100});  // still waiting when the input changes
  driver.ClearLog();
  ASSERT_TRUE(player.ChooseInput("Pads"));
  EXPECT_EQ(driver.Log(), (Log{"ShortMsg(h1,0x644890)", "ShortMsg(h1,0x7F3C80)",
                               "ShortMsg(h1,0x7F3C80)", "ShortMsg(h1,0x7F4880)",
                               "ShortMsg(h1,0x40B0)"}));
  EXPECT_EQ(input.log, (Log{"Open(Keys)", "Close", "Open(Pads)"}));
  EXPECT_EQ(state.SoundingNotes, 0);
  EXPECT_EQ(status.current, "発音停止中");
  driver.ClearLog();
  Arrive({0x80, 60, 0});
  EXPECT_TRUE(driver.Log().empty()) << "the note was already ended";
}

// The old input is closed before the new one is tried, so a failed open does not fall back to it.
// The second choice adds neither an Open nor a Close to the log, since nothing is open by then.
TEST_F(InputPlayerTest, AnInputThatDoesNotOpenLeavesNoneOpen) {
  EXPECT_FALSE(player.ChooseInput("Gone"));
  EXPECT_EQ(player.InputName(), "");
  EXPECT_TRUE(player.ChooseInput(""));
  EXPECT_EQ(input.log, (Log{"Open(Keys)", "Close", "Open(Gone)"}));
}

TEST_F(InputPlayerTest, AVanishedInputEndsItsHeldNotes) {
  Arrive({0x90, 60, 100});
  Arrive({0x90, 64, 100});
  Arrive({0x90, 67, 100});
  EXPECT_FALSE(player.CheckInputGone());
  driver.ClearLog();
  input.present = false;
  EXPECT_TRUE(player.CheckInputGone());
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F3C80, 0x7F4080, 0x7F4380}));
  EXPECT_EQ(player.InputName(), "");
  // The first report already closed the books on this input, so a repeated check neither reports
  // again nor ends notes twice.
  EXPECT_FALSE(player.CheckInputGone()) << "gone once";
}

TEST_F(InputPlayerTest, ADeviceSwitchEndsHeldNotesOnTheOldDeviceAndTheNewOneHearsTheSettings) {
  Arrive({0x90, 60, 100});
  // Input that comes while the switch lets the window process its messages waits for it.
  bool arrived = false;
  status.duringPump = [&] {
    // The pump runs more than once during a switch; the flag lets the note arrive a single time,
    // while PlayWaiting is called on each run and has to hold the note back.
    if (!arrived) input.Arrive({0x90, 64, 90});
    arrived = true;
    player.PlayWaiting();
  };
  driver.ClearLog();
  player.SwitchOutput(1, state, status, notifier);
  const Log& log = driver.Log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "ShortMsg(h1,0x7F3C80)");
  EXPECT_EQ(log[1], "ShortMsg(h1,0x78B9)");
  EXPECT_EQ(log[2], "Close(h1)");
  // Note 60 ends on the old device before its All Sound Off. The new device has not heard the
  // settings, so they go out again although no value changed.
  EXPECT_EQ(driver.ShortMessages(), Then({0x7F3C80, 0x78B9}, Then(kStartSettings, {0x5A4090})));
  EXPECT_EQ(log.back(), "ShortMsg(h2,0x5A4090)") << "played on the new device, after the switch";
  const auto lastWait = std::find_if(log.rbegin(), log.rend(), [](const std::string& entry) {
    return entry.rfind("Sleep(", 0) == 0;
  });
  // Counted from the end of the log, index 16 means that 16 entries follow the last wait: the 15
  // settings and the note.
  EXPECT_EQ(lastWait - log.rbegin(), 16) << "the switch was over before the note";
  // Note 60 was taken off the count by the switch, and the waiting note 64 was added after it.
  EXPECT_EQ(state.SoundingNotes, 1);
  status.duringPump = nullptr;
  driver.ClearLog();
  Arrive({0x90, 67, 90});
  // The settings now count as sent to the new device, so this note goes alone.
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x5A4390}));
}

// Sustain has to be let up as well: 0x0040B0 stands between the note-off and All Sound Off,
// 0x78B0. The key's own release afterwards finds nothing held and adds no fourth message.
TEST_F(InputPlayerTest, AllSoundOffEndsHeldNotesBeforeItsOwnMessage) {
  Arrive({0x90, 60, 100});
  Arrive({0xB3, 64, 100});
  driver.ClearLog();
  player.AllSoundOff();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F3C80, 0x40B0, 0x78B0}));
  EXPECT_EQ(status.current, "発音停止中");
  Arrive({0x80, 60, 0});
  EXPECT_EQ(driver.ShortMessages().size(), 3u);
}

TEST_F(InputPlayerTest, ShutdownEndsHeldNotesAndClosesTheInput) {
  Arrive({0x90, 60, 100});
  driver.ClearLog();
  player.Shutdown();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F3C80}));
  EXPECT_EQ(input.log.back(), "Close");
}

TEST(InputQueue, CarriesEveryItemInOrderBetweenTwoThreadsAndRefusesWhenFull) {
  InputQueue<std::uint32_t, 64> queue;
  // All 64 places are usable; no slot is kept free to tell full from empty.
  for (std::uint32_t i = 0; i < 64; ++i) ASSERT_TRUE(queue.TryPush(i));
  EXPECT_FALSE(queue.TryPush(64));
  std::uint32_t item = 0;
  for (std::uint32_t i = 0; i < 64; ++i) {
    ASSERT_TRUE(queue.TryPop(item));
    ASSERT_EQ(item, i);
  }
  EXPECT_FALSE(queue.TryPop(item));

  constexpr std::uint32_t kItems = 1'000'000;
  std::thread producer([&] {
    for (std::uint32_t i = 0; i < kItems;) {
      // The number moves on after a successful push, so a refused item is tried again and none is
      // skipped.
      if (queue.TryPush(i)) ++i;
    }
  });
  std::uint32_t expected = 0;
  while (expected < kItems) {
    // An empty queue is no error here, the consumer just asks again. Comparing with the running
    // number catches a lost, doubled or reordered item; a million items are 15,625 times the
    // capacity, so the slots are reused constantly.
    if (!queue.TryPop(item)) continue;
    ASSERT_EQ(item, expected);
    ++expected;
  }
  producer.join();
}

TEST_F(InputPlayerTest, DrumModePlaysTheKeyboardOnTheRhythmPartAndEndsEachNoteWhereItSounds) {
  Arrive({0x90, 60, 80});  // melodic, held
  state.DrumSet = 26;
  Arrive({0x90, 36, 90});  // the drum set, with its preamble on channel 10
  Arrive({0x90, 60, 70});  // the same key, now on the rhythm part
  const Shorts sent = driver.ShortMessages();
  ASSERT_EQ(sent.size(), 16u + 16u + 1u);
  EXPECT_EQ(sent[16 + 14], 0x0019C9u);
  EXPECT_EQ(sent[16 + 15], 0x5A2499u);
  EXPECT_EQ(sent.back(), 0x463C99u) << "the settings went out with the first drum note";

  driver.ClearLog();
  state.DrumSet = 0;
  Arrive({0x80, 36, 64});  // back in melodic mode: the drum note still ends on channel 10
  Arrive({0x80, 60, 64});  // both 60s sound: the one of the mode's channel ends first
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x402489, 0x403C80}));
  driver.ClearLog();
  player.AllSoundOff();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F3C89, 0x78B0, 0x78B9}));
}

}  // namespace
}  // namespace tonewell
