#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "midi/InputQueue.h"
#include "midi/InputReading.h"
#include "midi/MidiInput.h"
#include "midi/ports/JackMidiClient.h"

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
// A JACK input is a port of Tonewell's JACK client, which also drives the JACK outputs: with
// a router given, the process callback sends the messages on to the open output itself
// (JackMidiClient), and the queue only tells the window what went.
class SystemMidiInput final : public MidiInput, private JackMidiClient::InputSink {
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
  void Route(InputRouter* router) override;
  void Played() override { unplayed_.fetch_sub(1, std::memory_order_release); }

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
  // On the input's thread.
  void Push(const InputMessage& message);
  InputRouter* Router() override { return router_.load(std::memory_order_acquire); }
  bool CanRoute() override {
    return unplayed_.load(std::memory_order_acquire) == 0 && !queue_.Full();
  }
  void Deliver(const InputMessage& message) override { Push(message); }
  void CountUnreadable() override;
  // Says on the console how many events could not be read, a line a second at most, or
  // what is left at once when `last`.
  void TellUnreadable(bool last);

  // Enough for well over a second of a dense keyboard while the window is busy.
  InputQueue<InputMessage, 4096> queue_;
  UnreadableEvents unreadable_;
  InputWake wake_;
  bool failed_ = false;  // set by RtMidi's error callback
  std::unique_ptr<RtMidiIn> in_;
  // The JACK client while a JACK input is open.
  std::shared_ptr<JackMidiClient> jack_;
  std::atomic<InputRouter*> router_{nullptr};
  // Messages given to the window unrouted and not yet played.
  std::atomic<long> unplayed_{0};
  Source open_{};
};

}  // namespace tonewell
