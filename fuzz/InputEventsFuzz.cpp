// One event of a MIDI input, as any source may send it: what is read is the event's first
// message, whole, as long as its status byte says; a note that begins the event, on or off,
// is always read; nothing is read from an event that does not begin with a whole message.
#include <cstdint>
#include <string>

#include "Property.h"
#include "midi/InputReading.h"

namespace {

using tonewell::InputMessage;
using tonewell::InputReading;
using tonewell::fuzzing::Require;

// The message length of every status byte, as the MIDI tables give it.
std::size_t Length(std::uint8_t status) {
  if (status < 0xF0) return status >= 0xC0 && status < 0xE0 ? 2 : 3;
  if (status == 0xF2) return 3;
  return status == 0xF1 || status == 0xF3 ? 2 : 1;
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < size && i < 16; ++i) {
    text += digits[data[i] >> 4];
    text += digits[data[i] & 15];
    text += ' ';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputMessage m;
  const InputReading reading = tonewell::ReadInputMessage(data, size, m);
  const std::string event = Hex(data, size);
  const bool status = size > 0 && data[0] >= 0x80 && data[0] != 0xF7;
  const std::size_t length = status ? Length(data[0]) : 0;
  bool whole = status && data[0] != 0xF0 && size >= length;
  for (std::size_t i = 1; whole && i < length; ++i) whole = data[i] < 0x80;
  const bool note = whole && (data[0] & 0xE0) == 0x80;
  switch (reading) {
    case InputReading::Read:
      Require(whole, "read from [" + event + "]");
      Require(m.size == length, "[" + event + "] read as " + std::to_string(m.size) + " bytes");
      for (std::size_t i = 0; i < length; ++i) {
        Require(m.bytes[i] == data[i], "[" + event + "] read as other bytes");
      }
      break;
    case InputReading::NotPlayed:
      Require(status && !note && (data[0] == 0xF0 || whole),
              "[" + event + "] taken for a message no key plays");
      break;
    case InputReading::Unreadable:
      Require(!whole && !(status && data[0] == 0xF0), "[" + event + "] not read");
      break;
  }
  Require(!note || reading == InputReading::Read, "the note of [" + event + "] dropped");
  return 0;
}
