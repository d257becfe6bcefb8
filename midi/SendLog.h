#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "midi/MmResult.h"

namespace tonewell {

// One message as it went to the output, or the reset of a device.
struct SentMessage {
  enum class Kind : std::uint8_t { Short, Exclusive, Reset };
  Kind kind = Kind::Short;
  MmResult result = MmResult::NoError;  // what the device answered; not NoError: refused
  std::uint16_t device = 0;             // SendLog::DeviceName
  std::uint8_t shortSize = 0;
  std::array<std::uint8_t, 3> shortBytes{};
  std::vector<std::uint8_t> longBytes;
  std::chrono::nanoseconds sinceStart{0};

  // The bytes in wire order (none for a reset).
  std::span<const std::uint8_t> Bytes() const {
    return kind == Kind::Short ? std::span<const std::uint8_t>(shortBytes.data(), shortSize)
                               : std::span<const std::uint8_t>(longBytes);
  }
};

// The last messages sent to the output, oldest first, for the page that shows them. Recording
// a short message copies three bytes into a slot made beforehand: nothing is allocated, formatted
// or drawn on the way of a note.
class SendLog {
 public:
  static constexpr std::size_t kCapacity = 5000;
  using Clock = std::chrono::steady_clock;

  explicit SendLog(Clock::time_point start = Clock::now());

  // A packed short message (status in bits 0-7), sent at `at`.
  void RecordShort(std::uint32_t message, std::uint16_t device, MmResult result, Clock::time_point at);
  void RecordExclusive(std::span<const std::uint8_t> bytes, std::uint16_t device, MmResult result,
                       Clock::time_point at);
  void RecordReset(std::uint16_t device, MmResult result, Clock::time_point at);
  void Clear();

  std::size_t Size() const { return size_; }
  // 0 is the oldest message kept.
  const SentMessage& At(std::size_t i) const { return entries_[(first_ + i) % kCapacity]; }
  // Counts every message recorded and every clearing: whoever shows the log can tell from it
  // whether anything changed since it last looked.
  std::uint64_t Changes() const { return changes_; }

  // The number standing for a device's shown name in the messages; the same name, the same number.
  std::uint16_t DeviceNumber(const std::string& name);
  const std::string& DeviceName(std::uint16_t device) const { return deviceNames_[device]; }

 private:
  SentMessage& Next(SentMessage::Kind kind, std::uint16_t device, MmResult result, Clock::time_point at);

  Clock::time_point start_;
  std::vector<SentMessage> entries_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  std::uint64_t changes_ = 0;
  std::vector<std::string> deviceNames_;
};

// The number of bytes a short message with this status byte has on the wire.
int ShortMessageSize(std::uint8_t status);

}  // namespace tonewell
