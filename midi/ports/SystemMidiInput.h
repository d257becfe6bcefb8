#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "midi/InputQueue.h"
#include "midi/InputReading.h"
#include "midi/MidiInput.h"
#include "midi/ports/JackMidiInput.h"

namespace tonewell {

// The system's MIDI inputs: the ALSA sequencer ports that can be read, through RtMidi, then
// the MIDI outputs of JACK clients, through a JACK input of Tonewell's own; named as the
// output list names its ports and without Tonewell's own. The list is read from the system
// each time it is asked for.
//
// Messages come on another thread (RtMidi's ALSA input thread, JACK's process thread). There
// each event is read by its status byte (ReadInputMessage), and its message only copied into
// a lock-free queue of fixed size and announced on the wake:
// no lock, no allocation, and a non-blocking write, so the callback never waits for the
// user-interface thread. That thread wakes and takes them with Next.
class SystemMidiInput final : public MidiInput {
 public:
  SystemMidiInput();
  ~SystemMidiInput() override;
  SystemMidiInput(const SystemMidiInput&) = delete;
  SystemMidiInput& operator=(const SystemMidiInput&) = delete;

  std::vector<std::string> InputNames() override;
  bool Open(const std::string& name) override;
  void Close() override;
  bool OpenInputPresent() override;
  bool Next(InputMessage& message) override;
  InputWake& Wake() override { return wake_; }

 private:
  // An input as listed: the `occurrence`-th port of `api` with that stable name.
  struct Source {
    RtMidi::Api api;
    std::string stableName;
    int occurrence;
    std::string shownName;
  };

  static std::vector<Source> ReadSources();
  static void OnMessage(double, std::vector<unsigned char>* message, void* self);
  static void Deliver(const std::uint8_t* bytes, std::size_t size, void* self);
  // Says on the console how many events could not be read, a line a second at most, or
  // what is left at once when `last`.
  void TellUnreadable(bool last);

  // Enough for well over a second of a dense keyboard while the window is busy.
  InputQueue<InputMessage, 4096> queue_;
  UnreadableEvents unreadable_;
  InputWake wake_;
  bool failed_ = false;  // set by RtMidi's error callback
  std::unique_ptr<RtMidiIn> in_;
  std::unique_ptr<JackMidiInput> jackIn_;
  Source open_{};
};

}  // namespace tonewell
