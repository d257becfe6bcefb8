#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "midi/MmResult.h"
#include "midi/ShortMessage.h"
#include "midi/Sleeper.h"

namespace tonewell {

// One message as it went to the output, or the reset of a device.
struct SentMessage {
  enum class Kind : std::uint8_t { Short, Exclusive, Reset };
  Kind kind = Kind::Short;
  MmResult result = MmResult::NoError;  // what the device answered; not NoError: refused
  std::uint16_t device = 0;             // SendLog::DeviceName
  std::array<std::uint8_t, 3> shortBytes{};
  std::vector<std::uint8_t> longBytes;
  std::chrono::nanoseconds sinceStart{0};

  // The bytes in wire order (none for a reset).
  std::span<const std::uint8_t> Bytes() const;
};

// The last messages sent to the output, oldest first, for the page that shows them. Recording
// a short message copies three bytes into a slot made beforehand: nothing is allocated, formatted
// or drawn on the way of a note, and not even the clock is read. The messages get their time
// from Stamp, which the window calls once it has handled what came (so a note's sixteen
// messages read the clock once, after the note has gone out), before each fixed wait and
// before it shows the log: a message's time is at most that late.
class SendLog {
 public:
  static constexpr std::size_t kCapacity = 5000;
  using Clock = std::chrono::steady_clock;

  explicit SendLog(Clock::time_point start = Clock::now());

  // A packed short message (status in bits 0-7). Inline: it is on the way of every note.
  void RecordShort(std::uint32_t message, std::uint16_t device, MmResult result) {
    Next(SentMessage::Kind::Short, device, result).shortBytes = UnpackShort(message);
  }
  void RecordExclusive(std::span<const std::uint8_t> bytes, std::uint16_t device, MmResult result);
  void RecordReset(std::uint16_t device, MmResult result);
  // Gives the messages recorded since the last stamp the time `at`, read from the clock only
  // when there are any.
  void Stamp();
  void Stamp(Clock::time_point at);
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
  SentMessage& Next(SentMessage::Kind kind, std::uint16_t device, MmResult result) {
    SentMessage& entry = entries_[next_];
    next_ = next_ + 1 == kCapacity ? 0 : next_ + 1;
    if (size_ < kCapacity) {
      ++size_;
    } else {
      first_ = next_;
    }
    if (unstamped_ < kCapacity) ++unstamped_;
    ++changes_;
    entry.kind = kind;
    entry.device = device;
    entry.result = result;
    return entry;
  }

  Clock::time_point start_;
  std::vector<SentMessage> entries_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  std::size_t next_ = 0;        // the slot the next message goes into
  std::size_t unstamped_ = 0;   // the newest messages, still without their time
  std::uint64_t changes_ = 0;
  std::vector<std::string> deviceNames_;
};

// The port's waits, each of which first gives the messages sent before it their time, so that
// those after a wait of a second do not share it.
class StampingSleeper final : public Sleeper {
 public:
  StampingSleeper(Sleeper& sleeper, SendLog& log) : sleeper_(sleeper), log_(log) {}
  void Sleep(int milliseconds) override {
    log_.Stamp();
    sleeper_.Sleep(milliseconds);
  }

 private:
  Sleeper& sleeper_;
  SendLog& log_;
};

// The number of bytes a short message with this status byte has on the wire.
std::size_t ShortMessageSize(std::uint8_t status);

}  // namespace tonewell
