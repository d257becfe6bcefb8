/*
 * Turns the bytes of one input event into an InputMessage and words the console line about events
 * that gave none. ReadInputMessage gets the needed length from DataBytes, checks the bytes against
 * it, and writes to the caller's message only once everything has passed.
 */
#include "midi/InputReading.h"

namespace tonewell {
namespace {

// Data bytes that follow a status byte; -1 for system exclusive, which runs to its end.
int DataBytes(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 1;
    case 0xF0: break;
    default: return 2;
  }
  switch (status) {
    case 0xF0: return -1;
    case 0xF1:
    case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
  }
}

}  // namespace

InputReading ReadInputMessage(const std::uint8_t* bytes, std::size_t size, InputMessage& message) {
  // A lone end of exclusive belongs to a message that began in another event.
  if (size == 0 || bytes[0] < 0x80 || bytes[0] == 0xF7) return InputReading::Unreadable;
  const std::uint8_t status = bytes[0];
  const int data = DataBytes(status);
  if (data < 0) return InputReading::NotPlayed;
  // 0x90 takes two data bytes, so an event of two bytes is too short and one of three or more will
  // do.
  if (size < static_cast<std::size_t>(1 + data)) return InputReading::Unreadable;
  for (int i = 1; i <= data; ++i) {
    if (bytes[i] >= 0x80) return InputReading::Unreadable;
  }
  // Tested after the data bytes, so a 0xF1 cut short counts as Unreadable, not as NotPlayed.
  switch (status) {
    case 0xF1:
    case 0xF8:
    case 0xFE: return InputReading::NotPlayed;
    default: break;
  }
  message = InputMessage{};
  for (int i = 0; i <= data; ++i) message.bytes[message.size++] = bytes[i];
  return InputReading::Read;
}

std::optional<std::string> UnreadableEvents::Line(Clock::time_point now, bool last) {
  const std::uint64_t count = count_.load(std::memory_order_relaxed);
  // toldAt_ is empty until the first line, which therefore goes out at once.
  if (count == told_ || (!last && toldAt_ && now - *toldAt_ < kInterval)) return std::nullopt;
  const std::uint64_t dropped = count - told_;
  told_ = count;
  toldAt_ = now;
  return "Tonewell: the MIDI input sent " + std::to_string(dropped) +
         (dropped == 1 ? " event that is not a whole MIDI message; it was"
                       : " events that are not whole MIDI messages; they were") +
         " dropped";
}

}  // namespace tonewell
