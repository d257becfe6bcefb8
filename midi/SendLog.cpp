#include "midi/SendLog.h"

#include <algorithm>

#include "midi/ShortMessage.h"

namespace tonewell {

int ShortMessageSize(std::uint8_t status) {
  const int kind = status & 0xF0;
  if (kind == kProgramChange || kind == 0xD0 || status == 0xF1 || status == 0xF3) return 2;
  if (status == 0xF6 || status >= 0xF8) return 1;
  return 3;
}

// The slots are made at once, so that a note never waits for the log's memory.
SendLog::SendLog(Clock::time_point start) : start_(start), entries_(kCapacity) {}

SentMessage& SendLog::Next(SentMessage::Kind kind, std::uint16_t device, MmResult result,
                           Clock::time_point at) {
  std::size_t slot = 0;
  if (size_ < kCapacity) {
    slot = (first_ + size_++) % kCapacity;
  } else {
    slot = first_;
    first_ = (first_ + 1) % kCapacity;
  }
  ++changes_;
  SentMessage& entry = entries_[slot];
  entry.kind = kind;
  entry.device = device;
  entry.result = result;
  entry.sinceStart = at - start_;
  return entry;
}

void SendLog::RecordShort(std::uint32_t message, std::uint16_t device, MmResult result,
                          Clock::time_point at) {
  SentMessage& entry = Next(SentMessage::Kind::Short, device, result, at);
  entry.shortBytes = UnpackShort(message);
  entry.shortSize = static_cast<std::uint8_t>(ShortMessageSize(entry.shortBytes[0]));
}

void SendLog::RecordExclusive(std::span<const std::uint8_t> bytes, std::uint16_t device,
                              MmResult result, Clock::time_point at) {
  SentMessage& entry = Next(SentMessage::Kind::Exclusive, device, result, at);
  // Assigning into the slot's vector reuses its memory once the log has gone round.
  entry.longBytes.assign(bytes.begin(), bytes.end());
}

void SendLog::RecordReset(std::uint16_t device, MmResult result, Clock::time_point at) {
  Next(SentMessage::Kind::Reset, device, result, at).longBytes.clear();
}

void SendLog::Clear() {
  first_ = 0;
  size_ = 0;
  ++changes_;
}

std::uint16_t SendLog::DeviceNumber(const std::string& name) {
  const auto found = std::find(deviceNames_.begin(), deviceNames_.end(), name);
  if (found != deviceNames_.end()) return static_cast<std::uint16_t>(found - deviceNames_.begin());
  deviceNames_.push_back(name);
  return static_cast<std::uint16_t>(deviceNames_.size() - 1);
}

}  // namespace tonewell
