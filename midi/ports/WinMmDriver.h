#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "midi/MidiDriver.h"
#include "midi/ports/WinMmCalls.h"

namespace tonewell {

// Device number of the system's MIDI mapper: a saved device number of -1 opens it.
inline constexpr std::uint32_t kMidiMapper = MIDI_MAPPER;

// The system's MIDI outputs on Windows, through the multimedia API, opened without a callback.
// Device numbers, names and result codes are the system's own, so every code reaches the
// user's message as the system gave it.
//
// The system plays an exclusive message after midiOutLongMsg has returned, from the memory
// it was given. So each one is sent from a copy of its bytes in a MIDIHDR of the driver's
// own, prepared for that send and let go of only once the device is done with it: the
// caller's header and buffer may be sent again or rewritten at once.
//
// A short message waits until the device has played the exclusive messages before it, so
// that the module hears them in the order they were sent and the device does not refuse it
// as busy (MIDIERR_NOTREADY, which would leave a note sounding). Closing waits the same way,
// then resets a device that has not taken them, since the system refuses to close a device
// with a message in its queue. Each message is waited for once, a bounded time: a device that
// takes nothing holds the window once, not at every note.
class WinMmDriver final : public MidiDriver {
 public:
  // How long a message is waited for: a fixed margin, and the time its bytes take on a MIDI
  // cable (3125 bytes a second), as polls of kQueuePoll each.
  static constexpr std::uint32_t kQueueMargin = 200;  // milliseconds
  static constexpr std::uint32_t kQueuePoll = 10;     // milliseconds

  explicit WinMmDriver(const WinMmOutputCalls& calls = SystemWinMmOutput());
  ~WinMmDriver() override;
  WinMmDriver(const WinMmDriver&) = delete;
  WinMmDriver& operator=(const WinMmDriver&) = delete;

  std::uint32_t GetNumDevs() override;
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;

 private:
  // One exclusive message on its way: the system reads `bytes` through `header` until the
  // device has played it. Kept in a list, so that neither moves while others come and go.
  struct Sending {
    MIDIHDR header{};
    std::vector<std::uint8_t> bytes;
    bool waitedFor = false;
  };
  using Output = std::list<Sending>;

  // Unprepares and drops the messages the device is done with.
  void Release(HMIDIOUT handle, Output& output);
  // Gives the device the time the messages not yet waited for need; whether it played all.
  bool WaitForQueue(HMIDIOUT handle, Output& output);

  const WinMmOutputCalls& calls_;
  std::map<MidiHandle, Output> outputs_;
};

}  // namespace tonewell
