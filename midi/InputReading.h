#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "midi/MidiInput.h"

namespace tonewell {

enum class InputReading {
  Read,        // `message` holds the event's message
  NotPlayed,   // a whole message that no key plays: system exclusive, time code, clock,
               // active sensing
  Unreadable,  // no message can be read from it
};

// Reads the message at the start of one event of a MIDI input: the status byte and as many
// data bytes as that status takes; whatever follows them is ignored, so a note-off with a
// stray byte after it still ends its note. An event that does not start with a status byte
// (running status, which a JACK MIDI event never uses), or holds fewer data bytes than its
// status takes, is unreadable.
InputReading ReadInputMessage(const std::uint8_t* bytes, std::size_t size, InputMessage& message);

// The events an input could not read, told on the console: the input's thread counts them
// without a lock or a wait, the user-interface thread says how many, a line a second at most,
// so that a source sending nothing but such events does not flood the console.
class UnreadableEvents {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kInterval = std::chrono::seconds(1);

  void Count() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  // The line for the events counted since the last line, once that line is kInterval old;
  // `last` asks for what is left without waiting (the input closes). Nothing when none came.
  std::optional<std::string> Line(Clock::time_point now, bool last = false);

 private:
  std::atomic<std::uint64_t> count_{0};
  std::uint64_t told_ = 0;
  std::optional<Clock::time_point> toldAt_;
};

}  // namespace tonewell
