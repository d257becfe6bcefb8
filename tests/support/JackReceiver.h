#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JackTestClient.h"

namespace tonewell::testing {

using Bytes = std::vector<std::uint8_t>;

// A MIDI input port of a JACK client of the test's own: what arrives is what a module
// plugged in there would receive.
class Receiver {
 public:
  explicit Receiver(const std::string& client)
      : portName_(client + ":in"),
        client_(client, JackPortIsInput, [this](void* buffer, jack_nframes_t) {
          ForEachMessage(buffer, [this](Bytes message) {
            std::lock_guard lock(mutex_);
            arrived_.push_back(std::move(message));
          });
        }) {}
  const std::string& portName() const { return portName_; }

  // Every message that comes within two seconds, or within 100 ms once `count` have come
  // (so that a stray extra message shows too).
  std::vector<Bytes> Take(std::size_t count) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    std::vector<Bytes> got;
    auto deadline = Clock::now() + 2s;
    while (Clock::now() < deadline) {
      std::unique_lock lock(mutex_);
      if (arrived_.empty()) {
        lock.unlock();
        std::this_thread::sleep_for(1ms);
        continue;
      }
      got.push_back(std::move(arrived_.front()));
      arrived_.pop_front();
      lock.unlock();
      if (got.size() == count) deadline = std::min(deadline, Clock::now() + 100ms);
    }
    return got;
  }

 private:
  std::string portName_;
  std::mutex mutex_;
  std::deque<Bytes> arrived_;
  // Last, so that it is closed first: its callback uses what is above.
  JackTestClient client_;
};

}  // namespace tonewell::testing
