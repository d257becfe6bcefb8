#pragma once

#include <array>
#include <string>

#include "midi/MidiInput.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

namespace tonewell {

// Plays the chosen tone from a MIDI keyboard. Notes on any channel sound on part 1 with
// their own velocity; the first note after the tone or a controller changed carries the
// full settings as a note from the pages does, later ones only their note message, so a
// chord does not queue fifteen messages per note. Pitch bend, modulation, expression and
// the three pedals go to channel 1; everything else is dropped.
//
// Every note it started is remembered until its note-off, so that none is left sounding:
// changing or losing the input, switching the output, "All Sound Off" and closing end the
// held notes on the device that sounded them, before that device is let go.
class InputPlayer {
 public:
  InputPlayer(MidiInput& input, MidiPort& port, NoteEngine& engine);

  // Moves to the input of that name, or to none for the empty name: what the old input
  // has sent is played and its held notes are ended first. False when the new input does
  // not open; then none is open.
  bool ChooseInput(const std::string& name);
  // The open input's name; empty when none is open.
  const std::string& InputName() const { return inputName_; }
  // When the open input's port has gone, does what choosing none does and answers true.
  bool CheckInputGone();

  // Plays every message waiting at the input, unless the output is being switched; then
  // they wait until the switch is over.
  void PlayWaiting();
  void Play(const InputMessage& message);

  // The device switch, with the held notes ended on the old device first; the first note
  // afterwards sends the settings again, since the new device has heard none of them.
  void SwitchOutput(int position, PlayerState& state, StatusSink& status, Notifier& notifier);
  // "All Sound Off", with the held notes ended first.
  void AllSoundOff();
  // The window closes: held notes end, the input closes.
  void Shutdown() { ChooseInput(""); }

  // A note-off for every held note and the pedal held down let up, on the open device.
  void EndHeldNotes();

 private:
  void NoteOn(int note, int velocity);
  void NoteOff(const ShortMessage& noteOff);
  void Controller(int controller, int value);

  MidiInput& input_;
  MidiPort& port_;
  NoteEngine& engine_;
  std::string inputName_;
  bool switching_ = false;
  // The settings the device last had from this player; none before the first note.
  bool settingsSent_ = false;
  NoteSettings sentSettings_{};
  // How many note-ons of each note number are waiting for their note-off.
  std::array<int, 128> held_{};
  // Sustain, sostenuto and soft pedal, as the input last left them.
  std::array<bool, 3> pedalDown_{};
};

}  // namespace tonewell
