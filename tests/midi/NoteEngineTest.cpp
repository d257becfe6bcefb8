/*
 * Runs the note engine against a recording driver and compares the exact short messages sent,
 * their order and the status text shown. Starting a note sends a preamble of controllers, bank and
 * program and then the note-on; stopping one sends a note-off and lowers the count of sounding
 * notes. The tests and the engine share the player state: a test sets note, map or drum set there,
 * calls the engine, then reads the outcome from the driver, the view, the status or the state. A
 * packed message has its status in the lowest byte, so 0x643C90 is 90 3C 64.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/NoteEngine.h"

namespace tonewell {
namespace {

using testing::RecordingDriver;
using testing::RecordingStatus;
using testing::RecordingView;
using Shorts = std::vector<std::uint32_t>;

class NoteEngineTest : public ::testing::Test {
 protected:
  NoteEngineTest() {
    catalogue.BuildToneCatalogue();
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(port.OpenDevice(0), MmResult::NoError);
  }
  RecordingDriver driver{1};
  // The sleeper is fetched from the driver while the port is being built, so the driver must be
  // declared first. The engine takes the five members it is given here and so stands last.
  MidiPort port{driver, driver.sleeper()};
  PlayerState state;
  ToneCatalogue catalogue;
  RecordingView view;
  RecordingStatus status;
  NoteEngine engine{port, state, catalogue, view, status};
};

TEST_F(NoteEngineTest, FirstNoteAfterAFirstStartSendsEverySettingThenTheNote) {
  engine.StartNote();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{
                                        0x404EB0, 0x404DB0, 0x404CB0, 0x4048B0,  // 78 77 76 72
                                        0x404BB0, 0x4049B0, 0x4047B0, 0x404AB0,  // 75 73 71 74
                                        0x400AB0,                                 // pan 64
                                        0x0001B0,                                 // modulation 0
                                        0x285BB0,                                 // reverb 40
                                        0x005DB0,                                 // chorus 0
                                        0x0420B0,                                 // LSB map 4
                                        0x0000B0,                                 // MSB bank 0
                                        0x0000C0,                                 // program 1
                                        0x643C90,                                 // note 60, 100
                                    }));
  EXPECT_EQ(view.shownProgram, 1);
  EXPECT_EQ(view.shownBank, 0);
  EXPECT_EQ(view.refreshes, 1);
  EXPECT_EQ(status.current, "1 音　発音中");
}

TEST_F(NoteEngineTest, EveryValueIsTakenFromTheStateAndTheSlidersEachTime) {
  // Programs count from 1 and go out one lower: 128 leaves as 0x7F in 0x007FC0. Bank 127 goes out
  // unchanged.
  state.Program = 128;
  state.Bank = 127;
  state.Map = 0;
  state.Note = 88;
  state.Velocity = 0;
  state.Pan = 127;
  // Keys are slider numbers, values their positions. The last two do not follow the falling order:
  // slider 6 feeds controller 0x47 and is sent before slider 7, whose 20 goes out as 0x14 on
  // controller 0x4A.
  view.positions = {{13, 1}, {12, 2}, {11, 3}, {10, 4}, {9, 5}, {8, 6}, {6, 7}, {7, 20}};
  engine.StartNote();
  engine.StartNote();
  const Shorts once = {0x014EB0, 0x024DB0, 0x034CB0, 0x0448B0, 0x054BB0, 0x0649B0,
                       0x0747B0, 0x144AB0, 0x7F0AB0, 0x0001B0, 0x285BB0, 0x005DB0,
                       0x0020B0, 0x7F00B0, 0x007FC0, 0x005890};
  Shorts twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(driver.ShortMessages(), twice);
  EXPECT_EQ(status.current, "2 音　発音中");
}

TEST_F(NoteEngineTest, NoteOffUsesReleaseVelocity127AndTheCountReadsBackToStopped) {
  engine.StartNote();
  state.Note = 62;
  engine.StartNote();
  driver.ClearLog();
  // The note to stop is read from the state at this moment: 62 (0x3E) here, and 60 (0x3C) once the
  // state is set back below.
  engine.StopNote();
  EXPECT_EQ(status.current, "1 音　発音中");
  state.Note = 60;
  engine.StopNote();
  EXPECT_EQ(status.current, "発音停止中");
  EXPECT_EQ(driver.Log(), (std::vector<std::string>{"ShortMsg(h1,0x7F3E80)", "ShortMsg(h1,0x7F3C80)"}));
}

TEST_F(NoteEngineTest, ARefusedNoteOffIsSentAgainAndReportedWhenRefusedTwice) {
  engine.StartNote();
  engine.StartNote();
  driver.ClearLog();
  // One scripted refusal: the first try fails, the engine sleeps 10 and the second try goes
  // through, so the count falls from 2 to 1.
  driver.ScriptShortMsg({MmResult::NotReady});
  engine.StopNote();
  EXPECT_EQ(driver.Log(), (std::vector<std::string>{"ShortMsg(h1,0x7F3C80)", "Sleep(10)",
                                                    "ShortMsg(h1,0x7F3C80)"}));
  EXPECT_EQ(status.current, "1 音　発音中");

  driver.ClearLog();
  // Both tries are refused. There is no third, the count stays at 1, and the status says that the
  // note-off could not be sent and that All Sound Off will stop the note.
  driver.ScriptShortMsg({MmResult::NotReady, MmResult::Error});
  engine.StopNote();
  EXPECT_EQ(driver.Count("ShortMsg"), 2);
  EXPECT_EQ(status.current, "ノートオフを送れませんでした（All Sound Off で止まります）");
  EXPECT_EQ(state.SoundingNotes, 1) << "the note still sounds";
  engine.AllSoundOff();
  EXPECT_EQ(status.current, "発音停止中");
}

TEST_F(NoteEngineTest, WithoutAnOpenOutputANoteOffIsSentOnceAndTheCountFollows) {
  port.Close();
  engine.StartNote();
  driver.ClearLog();
  engine.StopNote();
  // Waiting for a retry makes sense with an open device; here the count goes up and down without a
  // pause.
  EXPECT_EQ(driver.Count("Sleep"), 0);
  EXPECT_EQ(status.current, "発音停止中");
}

TEST_F(NoteEngineTest, NoteOffAfterTheCountWasResetNeverGoesBelowZero) {
  engine.StartNote();
  engine.AllSoundOff();
  // This note-off finds the count already at 0. Were it to drop to -1, the next start would bring
  // it to 0 and the status would not read one note.
  engine.StopNote();
  EXPECT_EQ(state.SoundingNotes, 0);
  EXPECT_EQ(status.current, "発音停止中");
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
}

TEST_F(NoteEngineTest, AllSoundOffGoesToChannelOneOnlyAndResetsTheCount) {
  engine.StartNote();
  engine.StartNote();
  driver.ClearLog();
  engine.AllSoundOff();
  // The whole log is compared, not just the short messages, so an extra sleep or other driver call
  // would fail too. 0x78B0 is controller 120 with value 0 on channel 1.
  EXPECT_EQ(driver.Log(), (std::vector<std::string>{"ShortMsg(h1,0x78B0)"}));
  EXPECT_EQ(state.SoundingNotes, 0);
  EXPECT_EQ(status.current, "発音停止中");
}

TEST_F(NoteEngineTest, DeviceGoneShowsInPlaceOfTheCountUntilADeviceIsOpenedAgain) {
  engine.StartNote();
  driver.LoseOpenDevices();
  driver.ClearLog();
  engine.StopNote();
  EXPECT_EQ(driver.Log(), (std::vector<std::string>{"ShortMsg(h1,0x7F3C80)"}))
      << "a device gone for good is not waited for";
  // The status now says that the sound source cannot be found, and this text outranks the count
  // until the port is opened again.
  EXPECT_EQ(status.current, "音源が見つかりません");
  engine.StartNote();
  EXPECT_EQ(status.current, "音源が見つかりません") << "the note went nowhere";
  engine.AllSoundOff();
  EXPECT_EQ(status.current, "音源が見つかりません");

  port.Close();
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
}

TEST_F(NoteEngineTest, FailedSendOfAnotherKindLeavesTheCountShowing) {
  // A port that never opened refuses with InvalidHandle, as Windows does; that is the open's
  // failure, already told, not a device that went away.
  port.Close();
  // Six refusals are enough for the open as a whole to fail, which the next line confirms before
  // the note is tried.
  driver.ScriptOpen(0, std::vector<MmResult>(6, MmResult::Allocated));
  ASSERT_EQ(port.OpenDevice(0), MmResult::Allocated);
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
}

TEST_F(NoteEngineTest, GuardedNoteSoundsOnceHoweverOftenTheKeyRepeats) {
  // The guard is kept in the state: the first start sets it to 1, and while it is set further
  // starts send no note-on. The guarded stop puts it back to 0, so the next press can set it
  // again.
  for (int i = 0; i < 5; ++i) engine.GuardedStartNote();
  engine.GuardedStopNote();
  const Shorts sent = driver.ShortMessages();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x643C90u), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x7F3C80u), 1);
  EXPECT_EQ(state.KeyRepeatGuard, 0);
  engine.GuardedStartNote();
  EXPECT_EQ(state.KeyRepeatGuard, 1);
}

TEST_F(NoteEngineTest, DrumModePlaysTheSetOnChannelTenWithTheSamePreamble) {
  state.Map = 1;
  // A set other than 0 switches to drum mode. Sets count from 1 like programs, so 26 goes out as
  // 0x19, and channel 10 shows as the low digit 9 of the status bytes.
  state.DrumSet = 26;
  state.Note = 38;
  state.Bank = 8;  // the melodic part's bank; a drum set is always in bank 0
  engine.StartNote();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{
                                        0x404EB9, 0x404DB9, 0x404CB9, 0x4048B9,  // 78 77 76 72
                                        0x404BB9, 0x4049B9, 0x4047B9, 0x404AB9,  // 75 73 71 74
                                        0x400AB9, 0x0001B9, 0x285BB9, 0x005DB9,  // pan to chorus
                                        0x0120B9,                                 // LSB map 1
                                        0x0000B9,                                 // MSB 0
                                        0x0019C9,                                 // set 26
                                        0x642699,                                 // note 38, 100
                                    }));
  EXPECT_EQ(view.tone, "TR-808 / 38 Snare Drum 1");
  EXPECT_EQ(view.shownProgram, 26);
  EXPECT_EQ(view.shownBank, 0);
  EXPECT_EQ(status.current, "1 音　発音中");
  driver.ClearLog();
  engine.StopNote();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F2689}));
  EXPECT_EQ(status.current, "発音停止中");

  // A set the map does not name shows its number; the key is taken as the last drum note.
  state.Map = 0;
  state.Note = 88;
  engine.StartNote();
  EXPECT_EQ(view.tone, "26 / 88");
  EXPECT_EQ(state.DrumNote, 88);
}

TEST_F(NoteEngineTest, ANoteOffGoesWhereItsNoteWentWhenTheModeChangedMeanwhile) {
  state.DrumSet = 1;
  state.Note = 38;
  engine.StartNote();
  state.DrumSet = 0;  // a program button left drum mode while the key was held
  driver.ClearLog();
  // The engine has to remember where a note was sent: 38 started on channel 10, so its release is
  // 0x7F2689 although the state is melodic by now.
  engine.StopNote();
  state.Note = 38;
  engine.StartNote();
  engine.StopNote();
  const Shorts sent = driver.ShortMessages();
  // One note-off for the drum, 16 messages for the new start and its note-off make 18. The start
  // fills places 1 to 16, so its program change is at 15 and its note-on at 16.
  ASSERT_EQ(sent.size(), 18u);
  EXPECT_EQ(sent.front(), 0x7F2689u);
  EXPECT_EQ(sent[15], 0x0000C0u) << "the next note is melodic again, on channel 1";
  EXPECT_EQ(sent[16], 0x642690u);
  EXPECT_EQ(sent.back(), 0x7F2680u);
}

TEST_F(NoteEngineTest, SoundingDrumNotesEndOnChannelTenAndAllSoundOffSilencesItOnceItPlayed) {
  engine.StartNote();  // melodic 60
  state.DrumSet = 26;
  for (int note : {38, 42, 38}) {
    state.Note = note;
    engine.StartNote();
  }
  driver.ClearLog();
  // Starts are counted per note: 38 was started twice and gets two note-offs. Channel 1 comes
  // first, then the drum notes in rising order, not in the order 38, 42, 38 in which they were
  // played.
  engine.EndSoundingNotes();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x7F3C80, 0x7F2689, 0x7F2689, 0x7F2A89}));
  // The releases of the keys still held send nothing more.
  driver.ClearLog();
  engine.StopNote();
  state.Note = 60;
  engine.StopNote();
  EXPECT_EQ(driver.ShortMessages(), Shorts{});

  // The device the drum notes went to has been let go: the next has heard none of them.
  engine.AllSoundOff();
  // Ending the sounding notes also forgets that channel 10 was used, so only channel 1 is silenced
  // here.
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x78B0}));
  // The drum set is still 26, so this note 60 plays on channel 10. The next All Sound Off must
  // therefore reach both channels, even though the note has already been stopped.
  engine.StartNote();
  engine.StopNote();
  driver.ClearLog();
  engine.AllSoundOff();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x78B0, 0x78B9}));
  driver.ClearLog();
  engine.AllSoundOff();
  EXPECT_EQ(driver.ShortMessages(), (Shorts{0x78B0})) << "nothing played on channel 10 since";
}

}  // namespace
}  // namespace tonewell
