#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "midi/MidiInput.h"

namespace tonewell::testing {

// A MIDI input for tests: the inputs it lists, the messages a test lets arrive, and a log
// of what was opened and closed ("Open(Keys)", "Close"). An arrival signals its wake as the
// system's input does, so an event loop watching it plays what came.
class ScriptedInput final : public MidiInput {
 public:
  std::vector<std::string> names = {"Keys", "Pads"};
  // Whether the open input's port is still there.
  bool present = true;
  std::vector<std::string> log;

  void Arrive(std::initializer_list<std::uint8_t> bytes) {
    InputMessage m;
    for (std::uint8_t b : bytes) m.bytes[m.size++] = b;
    waiting_.push_back(m);
    wake_.Signal();
  }
  // A message the input's own thread has sent to the output already, as a JACK input routes
  // a note to a JACK output, with the note's settings before it or not.
  void ArriveRouted(std::initializer_list<std::uint8_t> bytes, bool withSettings) {
    Arrive(bytes);
    waiting_.back().routed = true;
    waiting_.back().withSettings = withSettings;
  }
  std::size_t Waiting() const { return waiting_.size(); }

  std::vector<std::string> InputNames() override { return names; }
  bool Open(const std::string& name) override {
    log.push_back("Open(" + name + ")");
    for (const std::string& n : names) {
      if (n == name) return true;
    }
    return false;
  }
  void Close() override {
    log.push_back("Close");
    waiting_.clear();
  }
  bool OpenInputPresent() override { return present; }
  bool Next(InputMessage& message) override {
    if (waiting_.empty()) return false;
    message = waiting_.front();
    waiting_.pop_front();
    return true;
  }
  InputWake& Wake() override { return wake_; }
  // The router the player hands the input's thread, which a test may run as that thread.
  void Route(InputRouter* given) override { router = given; }
  InputRouter* router = nullptr;

 private:
  InputWake wake_;
  std::deque<InputMessage> waiting_;
};

}  // namespace tonewell::testing
