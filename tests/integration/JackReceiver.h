#pragma once

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace tonewell::testing {

using Bytes = std::vector<std::uint8_t>;

// A MIDI input port of a JACK client of the test's own: what arrives is what a module
// plugged in there would receive.
class Receiver {
 public:
  // The queue holds what a long test sends before it looks.
  explicit Receiver(const std::string& client) : in_(RtMidi::UNIX_JACK, client, 4096) {
    in_.ignoreTypes(false, false, false);
    in_.openVirtualPort("in");
    portName_ = client + ":in";
  }
  const std::string& portName() const { return portName_; }

  // Every message that comes within two seconds, or within 100 ms once `count` have come
  // (so that a stray extra message shows too).
  std::vector<Bytes> Take(std::size_t count) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    std::vector<Bytes> got;
    auto deadline = Clock::now() + 2s;
    while (Clock::now() < deadline) {
      Bytes message;
      in_.getMessage(&message);
      if (message.empty()) {
        std::this_thread::sleep_for(1ms);
        continue;
      }
      got.push_back(std::move(message));
      if (got.size() == count) deadline = std::min(deadline, Clock::now() + 100ms);
    }
    return got;
  }

 private:
  RtMidiIn in_;
  std::string portName_;
};

}  // namespace tonewell::testing
