#pragma once

#include <functional>
#include <string>

#include "midi/InputRouter.h"
#include "midi/MidiInput.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

namespace tonewell {

// Plays the chosen tone from a MIDI keyboard, as InputRouter makes its messages. Where the
// input's own thread can send to the output itself, it does, in the period a message came
// in, and the player only shows what it sent; elsewhere the player sends them.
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
  // Whether the output went with it (a server that stopped under both).
  bool OutputLost() const { return port_.DeviceLost(); }
  // When the open input's port has gone, does what choosing none does and answers true.
  bool CheckInputGone();

  // Plays every message waiting at the input, unless the output is being switched; then
  // they wait until the switch is over.
  void PlayWaiting();
  // The settings a note from the input brings, for the input's own thread: the window
  // publishes them each time it has handled its events, so that they are current whenever
  // a note comes in.
  void PublishSettings();

  // The device switch, with the held notes ended on the old device first; the first note
  // afterwards sends the settings again, since the new device has heard none of them.
  void SwitchOutput(int position, PlayerState& state, StatusSink& status, Notifier& notifier);
  // "All Sound Off", with the held notes ended first.
  void AllSoundOff();
  // The window closes: held notes end, the input closes.
  void Shutdown() { ChooseInput(""); }

  // Told, once the window learns of it, each message the input's own thread sent to the
  // output past the port: the settings of a note in their order, then the note.
  using RoutedWatch = std::function<void(const ShortMessage& sent)>;
  void WatchRouted(RoutedWatch watch) { watchRouted_ = std::move(watch); }

 private:
  void Play(const InputMessage& message);
  // Takes the routing back from the input's thread, and plays what it left waiting.
  void StopRouting();
  void ResumeRouting();
  // A note-off for every held note and the pedal held down let up, on the open device.
  void EndHeldNotes();

  MidiInput& input_;
  MidiPort& port_;
  NoteEngine& engine_;
  std::string inputName_;
  bool switching_ = false;
  InputRouter router_;
  // The settings last published: those a note routed since brought with it, unless the
  // window changed them again before it learnt of the note.
  NoteSettings published_{};
  RoutedWatch watchRouted_;
};

}  // namespace tonewell
