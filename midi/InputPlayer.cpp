#include "midi/InputPlayer.h"

#include <algorithm>

#include "midi/Controllers.h"
#include "midi/DeviceSwitch.h"
#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

// The controllers a keyboard's wheels and pedals send, passed on to channel 1.
constexpr std::array<int, 3> kPedals = {cc::kSustainPedal, cc::kSostenutoPedal, cc::kSoftPedal};
constexpr int kPedalDownFrom = 64;

int PedalIndex(int controller) {
  const auto found = std::find(kPedals.begin(), kPedals.end(), controller);
  return found == kPedals.end() ? -1 : static_cast<int>(found - kPedals.begin());
}

}  // namespace

InputPlayer::InputPlayer(MidiInput& input, MidiPort& port, NoteEngine& engine)
    : input_(input), port_(port), engine_(engine) {}

bool InputPlayer::ChooseInput(const std::string& name) {
  if (name == inputName_) return true;
  if (!inputName_.empty()) {
    PlayWaiting();
    EndHeldNotes();
    input_.Close();
    inputName_.clear();
  }
  if (name.empty()) return true;
  if (!input_.Open(name)) return false;
  inputName_ = name;
  return true;
}

bool InputPlayer::CheckInputGone() {
  if (inputName_.empty() || switching_ || input_.OpenInputPresent()) return false;
  ChooseInput("");
  return true;
}

void InputPlayer::PlayWaiting() {
  InputMessage message;
  while (!switching_ && input_.Next(message)) Play(message);
}

void InputPlayer::Play(const InputMessage& m) {
  // Only channel messages of three bytes with a status byte first come through.
  if (m.size != 3 || m.bytes[0] < 0x80 || m.bytes[0] >= 0xF0 || m.bytes[1] >= 0x80 ||
      m.bytes[2] >= 0x80) {
    return;
  }
  const int kind = m.bytes[0] & 0xF0;
  const int data1 = m.bytes[1];
  const int data2 = m.bytes[2];
  switch (kind) {
    case kNoteOn:
      if (data2 != 0) {
        NoteOn(data1, data2);
      } else {
        NoteOff({kNoteOn, data1, 0});
      }
      break;
    case kNoteOff: NoteOff({kNoteOff, data1, data2}); break;
    case kControlChange: Controller(data1, data2); break;
    case kPitchBend: port_.SendShort(kPitchBend, data1, data2); break;
    default: break;
  }
}

void InputPlayer::NoteOn(int note, int velocity) {
  const NoteSettings settings = engine_.CurrentSettings();
  const bool withSettings = !settingsSent_ || settings != sentSettings_;
  engine_.StartNote(note, velocity, withSettings);
  settingsSent_ = true;
  sentSettings_ = settings;
  ++held_[static_cast<std::size_t>(note)];
}

void InputPlayer::NoteOff(const ShortMessage& noteOff) {
  // A note this player did not start, or has already ended, sounds nowhere.
  int& held = held_[static_cast<std::size_t>(noteOff.data1)];
  if (held == 0) return;
  --held;
  engine_.EndNote(noteOff);
}

void InputPlayer::Controller(int controller, int value) {
  const int pedal = PedalIndex(controller);
  if (controller != cc::kModulation && controller != cc::kExpression && pedal < 0) return;
  if (pedal >= 0) pedalDown_[static_cast<std::size_t>(pedal)] = value >= kPedalDownFrom;
  port_.SendShort(kControlChange, controller, value);
}

void InputPlayer::EndHeldNotes() {
  for (int note = 0; note < static_cast<int>(held_.size()); ++note) {
    for (int& held = held_[static_cast<std::size_t>(note)]; held > 0; --held) {
      engine_.EndNote({kNoteOff, note, 127});
    }
  }
  // A pedal left down would keep the ended notes ringing.
  for (std::size_t i = 0; i < kPedals.size(); ++i) {
    if (!pedalDown_[i]) continue;
    port_.SendShort(kControlChange, kPedals[i], 0);
    pedalDown_[i] = false;
  }
}

void InputPlayer::SwitchOutput(int position, PlayerState& state, StatusSink& status,
                               Notifier& notifier) {
  PlayWaiting();
  EndHeldNotes();
  // The switch lets the window process its messages: what comes from the input meanwhile
  // waits for the new device.
  switching_ = true;
  SwitchDevice(port_, engine_, position, state, status, notifier);
  switching_ = false;
  settingsSent_ = false;
  PlayWaiting();
}

void InputPlayer::AllSoundOff() {
  PlayWaiting();
  EndHeldNotes();
  engine_.AllSoundOff();
}

}  // namespace tonewell
