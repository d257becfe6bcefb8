#include "midi/NoteEngine.h"

#include <array>
#include <string>

#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

struct SoundController {
  int controller;
  int scrollBar;
};

// The order in which the sound controllers precede every note.
constexpr std::array<SoundController, 8> kSoundControllers = {{
    {78, 13},  // vibrato delay
    {77, 12},  // vibrato depth
    {76, 11},  // vibrato rate
    {72, 10},  // release time
    {75, 9},   // decay time
    {73, 8},   // attack time
    {71, 6},   // resonance
    {74, 7},   // cutoff
}};

}  // namespace

std::string SoundingText(int count) { return std::to_string(count) + " 音　発音中"; }

NoteEngine::NoteEngine(MidiPort& port, PlayerState& state, const ToneCatalogue& catalogue,
                       NoteView& view, StatusSink& status)
    : port_(port), state_(state), catalogue_(catalogue), view_(view), status_(status) {}

void NoteEngine::StartNote() {
  view_.ShowTone(catalogue_.ToneName(state_.Program, state_.Bank, state_.Map), state_.Program,
                 state_.Bank);
  for (const SoundController& c : kSoundControllers) {
    port_.SendShort(kControlChange, c.controller, view_.SoundControllerPosition(c.scrollBar));
  }
  port_.SendShort(kControlChange, 10, state_.Pan);
  port_.SendShort(kControlChange, 1, state_.Modulation);
  port_.SendShort(kControlChange, 91, state_.Reverb);
  port_.SendShort(kControlChange, 93, state_.Chorus);
  port_.SendShort(kControlChange, 32, state_.Map);
  port_.SendShort(kControlChange, 0, state_.Bank);
  port_.SendShort(kProgramChange, state_.Program - 1, 0);
  port_.SendShort(kNoteOn, state_.Note, state_.Velocity);
  view_.RefreshButtonCaptions();
  ++state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::StopNote() {
  // An output that refuses the note-off (a full or vanished JACK server) leaves the note
  // sounding on the module: it gets a second chance a moment later, and if that fails too
  // the note still counts and the status bar says how to stop it. Without an open output
  // no note-on went anywhere either, so there is nothing to stop.
  MmResult result = port_.SendShort(kNoteOff, state_.Note, 127);
  if (result != MmResult::NoError && result != MmResult::InvalidHandle) {
    port_.sleeper().Sleep(kNoteOffRetryWait);
    result = port_.SendShort(kNoteOff, state_.Note, 127);
  }
  if (result != MmResult::NoError && result != MmResult::InvalidHandle) {
    status_.SetStatusText(kNoteOffRefused);
    return;
  }
  // A note-off after "All Sound Off" or a device switch reset the count has no note-on
  // left to balance; the count stays at zero rather than going negative.
  if (state_.SoundingNotes > 0) --state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::GuardedStartNote() {
  if (state_.KeyRepeatGuard != 0) return;
  state_.KeyRepeatGuard = 1;
  StartNote();
}

void NoteEngine::GuardedStopNote() {
  state_.KeyRepeatGuard = 0;
  StopNote();
}

void NoteEngine::Button257Click() {
  port_.SendShort(kControlChange, kAllSoundOff, 0);
  status_.SetStatusText(kSoundStopped);
  state_.SoundingNotes = 0;
}

void NoteEngine::ShowSoundingCount() {
  status_.SetStatusText(state_.SoundingNotes == 0 ? kSoundStopped
                                                  : SoundingText(state_.SoundingNotes));
}

}  // namespace tonewell
