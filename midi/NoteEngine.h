#pragma once

#include <array>
#include <string>
#include <string_view>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/ShortMessage.h"
#include "midi/StatusSink.h"
#include "midi/ToneNames.h"
#include "midi/UserText.h"

namespace tonewell {

// What the note engine shows and reads in the window.
class NoteView {
 public:
  virtual ~NoteView() = default;
  // The tone label, the program and the bank read-outs.
  virtual void ShowTone(std::string_view toneName, int program, int bank) = 0;
  virtual void RefreshButtonCaptions() = 0;
  // The position of one of the sound-controller sliders, 6 to 13.
  virtual int SoundControllerPosition(int scrollBar) const = 0;
};

// The tone label in drum mode: the set's name in the map (its number where the map names
// none), then the key and its instrument where it has one, "TR-808 / 38 Snare Drum 1".
std::string DrumToneText(std::string_view setName, int set, std::string_view noteName, int note);

// Turns "sound the current note" into the full message stream, so the module plays the
// chosen tone whatever it remembers: every controller, both bank selects and the program
// change go out before each note.
class NoteEngine {
 public:
  NoteEngine(MidiPort& port, PlayerState& state, const ToneNames& tones, NoteView& view,
             StatusSink& status);

  // The current note on the channel of the mode: channel 1, or channel 10 with the drum set
  // in drum mode (which then takes the note as its last drum note).
  void StartNote();
  // The note-off of the current note, on the channel its note-on went to should the mode have
  // changed meanwhile; on the mode's channel when no such note was started.
  void StopNote();
  // A note that comes from outside with its own number and velocity, leaving the current
  // note of PlayerState alone; `withSettings` sends CurrentSettings before it as StartNote
  // does, otherwise the note-on goes out alone. Answers the channel it went to.
  int StartNote(int note, int velocity, bool withSettings);
  // Sends a note-off (or a note-on of velocity 0) and counts the note as ended. The release
  // of a note that EndSoundingNotes has already ended sends nothing.
  void EndNote(const ShortMessage& noteOff);
  // A note-on and a note-off that the input's own thread has already sent to the open
  // device, on a channel (melodic or rhythm, 0 or 9): remembered, shown and counted as
  // StartNote and EndNote do for theirs.
  void ShowNoteStarted(int channel, int note);
  void ShowNoteEnded(int channel, int note);
  // The count of sounding notes in the status bar, or that the open device has gone.
  void ShowSoundingCount();
  // The open device is about to be let go of (a device switch, the window closing): a
  // note-off for every note-on sent to it that nothing has ended, on channel 1 and 10 alike,
  // so that none is left sounding there. The releases still to come for those notes then send
  // nothing, to this device or the next: their notes sound nowhere.
  void EndSoundingNotes();
  // What StartNote would send before the note, from the state and the sliders as they are.
  NoteSettings CurrentSettings() const;
  // Where the next note goes: kRhythmChannel in drum mode, kMelodicChannel otherwise.
  int NoteChannel() const;
  // The Space key of the page buttons: auto-repeat must not start a note per repeat.
  void GuardedStartNote();
  void GuardedStopNote();
  // All Sound Off on channel 1, and on channel 10 once a drum note has been played since the
  // last; no note sounds any more.
  void AllSoundOff();

 private:
  // The channel (melodic or rhythm, 0 or 9) and number of a note; counted on both so that
  // every note the open device has heard can be ended there.
  int& Sounding(int channel, int note) { return sounding_[Part(channel)][Key(note)]; }
  int& Ended(int channel, int note) { return ended_[Part(channel)][Key(note)]; }
  static std::size_t Part(int channel) { return channel == kRhythmChannel ? 1 : 0; }
  static std::size_t Key(int note) { return static_cast<std::size_t>(note) & 0x7F; }

  MidiPort& port_;
  PlayerState& state_;
  const ToneNames& tones_;
  NoteView& view_;
  StatusSink& status_;
  // For each channel and note number: the note-ons the open device has had without a
  // note-off, and the releases still to come for notes EndSoundingNotes ended.
  static constexpr int kNotes = 128;
  std::array<std::array<int, kNotes>, 2> sounding_{};
  std::array<std::array<int, kNotes>, 2> ended_{};
  // Whether a drum note went out since the rhythm part was last silenced: "All Sound Off" then
  // silences channel 10 too.
  bool drumsSounded_ = false;
};

// The status text while notes sound, e.g. "2 音　発音中".
std::string SoundingText(int count);
inline const std::string kSoundStopped = Untranslated("Notes", "発音停止中");
// After an output refused a note-off twice, kNoteOffRetryWait milliseconds apart.
inline const std::string kNoteOffRefused =
    Untranslated("Notes", "ノートオフを送れませんでした（All Sound Off で止まります）");
inline constexpr int kNoteOffRetryWait = 10;
// In place of the count once the open device has gone: nothing hears the notes.
inline const std::string kDeviceMissing = Untranslated("Notes", "音源が見つかりません");
// In place of the count while the open device's sound goes nowhere (the built-in
// synthesizer's audio server stopped); it comes back at a note once a server runs again.
inline const std::string kAudioStopped = Untranslated("Notes", "音声出力が止まりました");

}  // namespace tonewell
