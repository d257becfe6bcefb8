#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "midi/MidiDriver.h"
#include "midi/Notifier.h"
#include "midi/Sleeper.h"
#include "midi/StatusSink.h"

namespace tonewell::testing {

// A MIDI driver for tests. Every call, and every wait of the sleeper it hands out, goes into
// one log in order, written as "Open(2)", "Close(h1)", "Sleep(500)", "ShortMsg(h1,0x78B9)",
// "LongMsg(h1,F0 41 ... F7)"; results are scripted per call.
class RecordingDriver final : public MidiDriver {
 public:
  explicit RecordingDriver(int devices = 1);

  void SetDevices(std::vector<std::string> names);
  void FailCapabilities(std::uint32_t device) { failingCaps_.insert(device); }
  // Results of the next Open calls of a device, in order; later calls succeed.
  void ScriptOpen(std::uint32_t device, std::vector<MmResult> results);
  void ScriptLongMsg(std::vector<MmResult> results);
  // Results of the next ShortMsg calls to an open handle, in order.
  void ScriptShortMsg(std::vector<MmResult> results);
  // What every Open says beyond its result, as a driver that explains itself would.
  void SetOpenNote(std::string note) { openNote_ = std::move(note); }
  // What a device says it really plays while it is open, as the built-in synthesizer does.
  void SetSounding(std::uint32_t device, SoundingTones tones) {
    sounding_[device] = std::move(tones);
  }
  // The devices open now go away, as an unplugged port would: every later send to them
  // gives NotReady. A device opened afterwards works.
  void LoseOpenDevices() {
    for (const auto& entry : open_) lost_.insert(entry.first);
  }

  const std::vector<std::string>& Log() const { return log_; }
  // Forgets every call so far, short and exclusive messages included.
  void ClearLog() {
    log_.clear();
    shorts_.clear();
    longs_.clear();
  }
  // The short messages sent, as packed values, and the exclusive messages, as bytes.
  std::vector<std::uint32_t> ShortMessages() const;
  std::vector<std::vector<std::uint8_t>> LongMessages() const;
  int Count(const std::string& call) const;

  Sleeper& sleeper() { return sleeper_; }

  void Rescan() override { log_.push_back("Rescan()"); }
  void PrepareOpen(std::uint32_t device) override {
    log_.push_back("PrepareOpen(" + std::to_string(device) + ")");
  }
  std::uint32_t GetNumDevs() override;
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  std::string OpenNote() const override { return openNote_; }
  const SoundingTones* Sounding(MidiHandle handle) const override;
  bool Gone(MidiHandle handle) const override { return lost_.count(handle) != 0; }

 private:
  class LoggingSleeper final : public Sleeper {
   public:
    explicit LoggingSleeper(std::vector<std::string>& log) : log_(log) {}
    void Sleep(int milliseconds) override;

   private:
    std::vector<std::string>& log_;
  };

  bool IsOpen(MidiHandle handle) const { return open_.count(handle) != 0; }
  MmResult SendResult(MidiHandle handle) const;

  std::vector<std::string> names_;
  std::set<std::uint32_t> failingCaps_;
  std::map<std::uint32_t, std::deque<MmResult>> openScript_;
  std::deque<MmResult> longScript_;
  std::deque<MmResult> shortScript_;
  std::string openNote_;
  std::map<std::uint32_t, SoundingTones> sounding_;
  std::map<MidiHandle, std::uint32_t> open_;  // the device of each open handle
  std::set<MidiHandle> lost_;
  MidiHandle nextHandle_ = 1;
  std::vector<std::string> log_;
  std::vector<std::uint32_t> shorts_;
  std::vector<std::vector<std::uint8_t>> longs_;
  LoggingSleeper sleeper_{log_};
};

// Hex bytes as the log writes them: "F0 41 10".
std::string HexBytes(const std::vector<std::uint8_t>& bytes);

class RecordingNotifier final : public Notifier {
 public:
  void Notify(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// Records every status text; "processed" marks where the window was let repaint.
class RecordingStatus final : public StatusSink {
 public:
  void SetStatusText(const std::string& text) override {
    texts.push_back(text);
    current = text;
  }
  void ProcessPendingMessages() override { texts.push_back("<processed>"); }
  std::vector<std::string> texts;
  std::string current;
};

}  // namespace tonewell::testing
