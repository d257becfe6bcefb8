#include "midi/NoteEngine.h"

#include <array>
#include <string>

#include "midi/Controllers.h"
#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

struct SoundController {
  int controller;
  int scrollBar;
};

// The order in which the sound controllers precede every note.
constexpr std::array<SoundController, 8> kSoundControllers = {{
    {cc::kVibratoDelay, 13},
    {cc::kVibratoDepth, 12},
    {cc::kVibratoRate, 11},
    {cc::kReleaseTime, 10},
    {cc::kDecayTime, 9},
    {cc::kAttackTime, 8},
    {cc::kResonance, 6},
    {cc::kCutoff, 7},
}};

}  // namespace

std::string SoundingText(int count) {
  return std::to_string(count) + Translated("Notes", " 音　発音中");
}

NoteEngine::NoteEngine(MidiPort& port, PlayerState& state, const ToneNames& tones, NoteView& view,
                       StatusSink& status)
    : port_(port), state_(state), tones_(tones), view_(view), status_(status) {}

NoteSettings NoteEngine::CurrentSettings() const {
  NoteSettings settings;
  std::size_t i = 0;
  for (const SoundController& c : kSoundControllers) {
    settings[i++] = {kControlChange, c.controller, view_.SoundControllerPosition(c.scrollBar)};
  }
  settings[i++] = {kControlChange, cc::kPan, state_.Pan};
  settings[i++] = {kControlChange, cc::kModulation, state_.Modulation};
  settings[i++] = {kControlChange, cc::kReverbSend, state_.Reverb};
  settings[i++] = {kControlChange, cc::kChorusSend, state_.Chorus};
  settings[i++] = {kControlChange, cc::kBankSelectLsb, state_.Map};
  settings[i++] = {kControlChange, cc::kBankSelect, state_.Bank};
  settings[i++] = {kProgramChange, state_.Program - 1, 0};
  return settings;
}

void NoteEngine::StartNote() { StartNote(state_.Note, state_.Velocity, true); }

void NoteEngine::StartNote(int note, int velocity, bool withSettings) {
  if (withSettings) {
    for (const ShortMessage& m : CurrentSettings()) port_.SendShort(m.status, m.data1, m.data2);
  }
  port_.SendShort(kNoteOn, note, velocity);
  ShowNoteStarted(note);
}

void NoteEngine::ShowNoteStarted(int note) {
  view_.ShowTone(tones_.ToneName(state_.Program, state_.Bank, state_.Map), state_.Program,
                 state_.Bank);
  ++Sounding(note);
  view_.RefreshButtonCaptions();
  ++state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::ShowNoteEnded(int note) {
  if (Sounding(note) > 0) --Sounding(note);
  // A note-off after "All Sound Off" or a device switch reset the count has no note-on
  // left to balance; the count stays at zero rather than going negative.
  if (state_.SoundingNotes > 0) --state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::StopNote() { EndNote({kNoteOff, state_.Note, 127}); }

void NoteEngine::EndNote(const ShortMessage& noteOff) {
  if (Sounding(noteOff.data1) == 0 && Ended(noteOff.data1) > 0) {
    --Ended(noteOff.data1);
    if (state_.SoundingNotes > 0) --state_.SoundingNotes;
    ShowSoundingCount();
    return;
  }
  // An output that refuses the note-off (a full JACK server) leaves the note sounding on the
  // module: it gets a second chance a moment later, and if that fails too the note still
  // counts and the status bar says how to stop it, or that the device has gone. A device
  // gone for good gets no second chance: waiting would only hold the window, for a second
  // per hundred note-offs a MIDI keyboard left queued. Without an open output no note-on
  // went anywhere either, so there is nothing to stop.
  MmResult result = port_.SendShort(noteOff.status, noteOff.data1, noteOff.data2);
  if (result != MmResult::NoError && result != MmResult::InvalidHandle && !port_.DeviceGone()) {
    port_.sleeper().Sleep(kNoteOffRetryWait);
    result = port_.SendShort(noteOff.status, noteOff.data1, noteOff.data2);
  }
  if (result != MmResult::NoError && result != MmResult::InvalidHandle) {
    status_.SetStatusText(Translated("Notes", port_.DeviceLost() ? kDeviceMissing : kNoteOffRefused));
    return;
  }
  ShowNoteEnded(noteOff.data1);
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

void NoteEngine::EndSoundingNotes() {
  // The device is going: a refused note-off is not tried again.
  for (int note = 0; note < static_cast<int>(sounding_.size()); ++note) {
    for (int& sounding = Sounding(note); sounding > 0; --sounding) {
      port_.SendShort(kNoteOff, note, 127);
      ++Ended(note);
    }
  }
}

void NoteEngine::AllSoundOff() {
  port_.SendShort(kControlChange, cc::kAllSoundOff, 0);
  // Every note on channel 1 is silent; the keys still held send their note-offs as ever.
  sounding_.fill(0);
  state_.SoundingNotes = 0;
  ShowSoundingCount();
}

void NoteEngine::ShowSoundingCount() {
  // Notes that the input's thread sent itself tell nothing of a device that has gone: the
  // driver is asked too.
  if (port_.DeviceLost() || port_.DeviceGone()) {
    status_.SetStatusText(Translated("Notes", kDeviceMissing));
  } else {
    status_.SetStatusText(state_.SoundingNotes == 0 ? Translated("Notes", kSoundStopped)
                                                    : SoundingText(state_.SoundingNotes));
  }
}

}  // namespace tonewell
