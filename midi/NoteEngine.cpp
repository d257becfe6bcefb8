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

std::string DrumToneText(std::string_view setName, int set, std::string_view noteName, int note) {
  std::string text = setName.empty() ? std::to_string(set) : std::string(setName);
  text += " / " + std::to_string(note);
  if (!noteName.empty()) text.append(" ").append(noteName);
  return text;
}

NoteEngine::NoteEngine(MidiPort& port, PlayerState& state, const ToneNames& tones, NoteView& view,
                       StatusSink& status)
    : port_(port), state_(state), tones_(tones), view_(view), status_(status) {}

int NoteEngine::NoteChannel() const {
  return state_.DrumSet != 0 ? kRhythmChannel : kMelodicChannel;
}

NoteSettings NoteEngine::CurrentSettings() const {
  // The rhythm part takes the same preamble as a melodic part: a drum set is program change
  // set - 1 in bank 0 of the map.
  const int channel = NoteChannel();
  const bool drums = channel == kRhythmChannel;
  const int control = kControlChange + channel;
  NoteSettings settings;
  std::size_t i = 0;
  for (const SoundController& c : kSoundControllers) {
    settings[i++] = {control, c.controller, view_.SoundControllerPosition(c.scrollBar)};
  }
  settings[i++] = {control, cc::kPan, state_.Pan};
  settings[i++] = {control, cc::kModulation, state_.Modulation};
  settings[i++] = {control, cc::kReverbSend, state_.Reverb};
  settings[i++] = {control, cc::kChorusSend, state_.Chorus};
  settings[i++] = {control, cc::kBankSelectLsb, state_.Map};
  settings[i++] = {control, cc::kBankSelect, drums ? 0 : state_.Bank};
  settings[i++] = {kProgramChange + channel, (drums ? state_.DrumSet : state_.Program) - 1, 0};
  return settings;
}

void NoteEngine::StartNote() { StartNote(state_.Note, state_.Velocity, true); }

int NoteEngine::StartNote(int note, int velocity, bool withSettings) {
  const int channel = NoteChannel();
  if (withSettings) {
    for (const ShortMessage& m : CurrentSettings()) port_.SendShort(m.status, m.data1, m.data2);
  }
  port_.SendShort(kNoteOn + channel, note, velocity);
  ShowNoteStarted(channel, note);
  return channel;
}

void NoteEngine::ShowNoteStarted(int channel, int note) {
  if (channel == kRhythmChannel) {
    view_.ShowTone(DrumToneText(tones_.DrumSetName(state_.DrumSet, state_.Map), state_.DrumSet,
                                tones_.DrumNoteName(note), note),
                   state_.DrumSet, 0);
    state_.DrumNote = note;
    drumsSounded_ = true;
  } else {
    view_.ShowTone(tones_.ToneName(state_.Program, state_.Bank, state_.Map), state_.Program,
                   state_.Bank);
  }
  ++Sounding(channel, note);
  view_.RefreshButtonCaptions();
  ++state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::ShowNoteEnded(int channel, int note) {
  if (Sounding(channel, note) > 0) --Sounding(channel, note);
  // A note-off after "All Sound Off" or a device switch reset the count has no note-on
  // left to balance; the count stays at zero rather than going negative.
  if (state_.SoundingNotes > 0) --state_.SoundingNotes;
  ShowSoundingCount();
}

void NoteEngine::StopNote() {
  // The note-off goes where the note went, should the mode have changed while it was held.
  const int mode = NoteChannel();
  const int other = mode == kRhythmChannel ? kMelodicChannel : kRhythmChannel;
  const auto started = [this](int channel, int note) {
    return Sounding(channel, note) > 0 || Ended(channel, note) > 0;
  };
  const int channel = !started(mode, state_.Note) && started(other, state_.Note) ? other : mode;
  EndNote({kNoteOff + channel, state_.Note, 127});
}

void NoteEngine::EndNote(const ShortMessage& noteOff) {
  const int channel = noteOff.status & 0x0F;
  const int note = noteOff.data1;
  if (Sounding(channel, note) == 0 && Ended(channel, note) > 0) {
    --Ended(channel, note);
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
  ShowNoteEnded(channel, note);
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
  // The device is going: a refused note-off is not tried again. The next device has heard no
  // drum note, so its "All Sound Off" stays on channel 1 until one is played there.
  drumsSounded_ = false;
  for (const int channel : {kMelodicChannel, kRhythmChannel}) {
    for (int note = 0; note < kNotes; ++note) {
      for (int& sounding = Sounding(channel, note); sounding > 0; --sounding) {
        port_.SendShort(kNoteOff + channel, note, 127);
        ++Ended(channel, note);
      }
    }
  }
}

void NoteEngine::AllSoundOff() {
  port_.SendShort(kControlChange, cc::kAllSoundOff, 0);
  // A cymbal of the drum set rings on after its note-off, as GS rhythm parts let it.
  if (drumsSounded_) {
    port_.SendShort(kControlChange + kRhythmChannel, cc::kAllSoundOff, 0);
    drumsSounded_ = false;
  }
  // Every note is silent; the keys still held send their note-offs as ever.
  for (auto& notes : sounding_) notes.fill(0);
  state_.SoundingNotes = 0;
  ShowSoundingCount();
}

void NoteEngine::ShowSoundingCount() {
  // Notes that the input's thread sent itself tell nothing of a device that has gone: the
  // driver is asked too.
  if (port_.DeviceLost() || port_.DeviceGone()) {
    status_.SetStatusText(Translated("Notes", kDeviceMissing));
  } else if (port_.DeviceSilent()) {
    status_.SetStatusText(Translated("Notes", kAudioStopped));
  } else {
    status_.SetStatusText(state_.SoundingNotes == 0 ? Translated("Notes", kSoundStopped)
                                                    : SoundingText(state_.SoundingNotes));
  }
}

}  // namespace tonewell
