#include "midi/InputPlayer.h"

#include "midi/DeviceSwitch.h"
#include "midi/ShortMessage.h"

namespace tonewell {

InputPlayer::InputPlayer(MidiInput& input, MidiPort& port, NoteEngine& engine)
    : input_(input), port_(port), engine_(engine) {}

bool InputPlayer::ChooseInput(const std::string& name) {
  if (name == inputName_) return true;
  if (!inputName_.empty()) {
    StopRouting();
    EndHeldNotes();
    input_.Close();
    inputName_.clear();
  }
  if (name.empty()) return true;
  if (!input_.Open(name)) return false;
  inputName_ = name;
  ResumeRouting();
  return true;
}

bool InputPlayer::CheckInputGone() {
  if (inputName_.empty() || switching_ || input_.OpenInputPresent()) return false;
  ChooseInput("");
  // The notes the input's thread sent itself left nothing for the window to send: whether
  // the device went with the input (a server that stopped) is shown all the same.
  engine_.ShowSoundingCount();
  return true;
}

void InputPlayer::PlayWaiting() {
  InputMessage message;
  while (!switching_ && input_.Next(message)) {
    Play(message);
    if (!message.routed) input_.Played();
  }
}

void InputPlayer::PublishSettings() {
  published_ = engine_.CurrentSettings();
  router_.Publish(published_);
}

void InputPlayer::Play(const InputMessage& m) {
  using Kind = InputRouter::Route::Kind;
  if (m.routed) {
    if (watchRouted_) {
      if (m.withSettings) {
        for (const ShortMessage& setting : published_) watchRouted_(setting);
      }
      watchRouted_({m.bytes[0], m.bytes[1], m.bytes[2]});
    }
    const bool noteOn = (m.bytes[0] & 0xF0) == kNoteOn && m.bytes[2] != 0;
    const bool noteOff = (m.bytes[0] & 0xF0) == kNoteOff || (m.bytes[0] & 0xF0) == kNoteOn;
    const int channel = m.bytes[0] & 0x0F;
    if (noteOn) {
      engine_.ShowNoteStarted(channel, m.bytes[1]);
    } else if (noteOff) {
      engine_.ShowNoteEnded(channel, m.bytes[1]);
    }
    return;
  }
  PublishSettings();
  const InputRouter::Route route = router_.Take(m);
  const ShortMessage& out = route.message;
  switch (route.kind) {
    // The settings the router compared are the engine's current ones, which StartNote sends.
    case Kind::NoteOn: engine_.StartNote(out.data1, out.data2, route.withSettings); break;
    case Kind::NoteOff: engine_.EndNote(out); break;
    case Kind::Pass: port_.SendShort(out.status, out.data1, out.data2); break;
    case Kind::Dropped: break;
  }
}

void InputPlayer::StopRouting() {
  input_.Route(nullptr);
  PlayWaiting();
}

void InputPlayer::ResumeRouting() {
  if (inputName_.empty()) return;
  PublishSettings();
  input_.Route(&router_);
}

void InputPlayer::EndHeldNotes() {
  router_.EndHeld([this](const ShortMessage& noteOff) { engine_.EndNote(noteOff); },
                  [this](int pedal) { port_.SendShort(kControlChange, pedal, 0); });
}

void InputPlayer::SwitchOutput(int position, PlayerState& state, StatusSink& status,
                               Notifier& notifier) {
  StopRouting();
  EndHeldNotes();
  // The switch lets the window process its messages: what comes from the input meanwhile
  // waits for the new device.
  switching_ = true;
  SwitchDevice(port_, engine_, position, state, status, notifier);
  switching_ = false;
  router_.ForgetSentSettings();
  PlayWaiting();
  ResumeRouting();
}

void InputPlayer::AllSoundOff() {
  StopRouting();
  EndHeldNotes();
  engine_.AllSoundOff();
  ResumeRouting();
}

}  // namespace tonewell
