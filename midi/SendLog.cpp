/*
 * Keeps the newest messages in a ring of kCapacity slots: next_ is the slot to write, first_ the
 * oldest message and size_ the number kept. Recording leaves the time open and counts it in
 * unstamped_; Stamp fills it in later.
 */
#include "midi/SendLog.h"

#include <algorithm>


namespace tonewell {

std::size_t ShortMessageSize(std::uint8_t status) {
  const int kind = status & 0xF0;
  if (kind == kProgramChange || kind == 0xD0 || status == 0xF1 || status == 0xF3) return 2;
  if (status == 0xF6 || status >= 0xF8) return 1;
  return 3;
}

std::span<const std::uint8_t> SentMessage::Bytes() const {
  if (kind != Kind::Short) return longBytes;
  return std::span<const std::uint8_t>(shortBytes).first(ShortMessageSize(shortBytes[0]));
}

// The slots are made at once, so that a note never waits for the log's memory.
SendLog::SendLog(Clock::time_point start) : start_(start), entries_(kCapacity) {}

void SendLog::RecordExclusive(std::span<const std::uint8_t> bytes, std::uint16_t device,
                              MmResult result) {
  SentMessage& entry = Next(SentMessage::Kind::Exclusive, device, result);
  // Assigning into the slot's vector reuses its memory once the log has gone round.
  entry.longBytes.assign(bytes.begin(), bytes.end());
}

void SendLog::RecordReset(std::uint16_t device, MmResult result) {
  // The slot may still hold an old exclusive message, whose bytes Bytes() would otherwise return
  // for the reset.
  Next(SentMessage::Kind::Reset, device, result).longBytes.clear();
}

void SendLog::Stamp() {
  if (unstamped_ != 0) Stamp(Clock::now());
}

void SendLog::Stamp(Clock::time_point at) {
  const std::size_t count = std::min(unstamped_, size_);
  // Counts from the oldest message, so the unstamped ones are at the end: with 10 kept and 3
  // unstamped, i runs from 7 to 9.
  for (std::size_t i = size_ - count; i < size_; ++i) {
    entries_[(first_ + i) % kCapacity].sinceStart = at - start_;
  }
  unstamped_ = 0;
}

void SendLog::Clear() {
  first_ = 0;
  size_ = 0;
  next_ = 0;
  unstamped_ = 0;
  // Counts on instead of returning to 0, so that a viewer notices the clearing. Device names stay,
  // and their numbers remain valid.
  ++changes_;
}

std::uint16_t SendLog::DeviceNumber(const std::string& name) {
  const auto found = std::find(deviceNames_.begin(), deviceNames_.end(), name);
  if (found != deviceNames_.end()) return static_cast<std::uint16_t>(found - deviceNames_.begin());
  deviceNames_.push_back(name);
  return static_cast<std::uint16_t>(deviceNames_.size() - 1);
}

}  // namespace tonewell
