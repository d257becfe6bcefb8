/*
 * Stands in for a MIDI output by writing a line to one log for each open, close, send and the
 * like, then working out a result from the handles now open, the handles lost and the results a
 * test has queued. Open enters each new handle in open_, and the later calls look it up there. The
 * sleeper writes to the same log, so waits and calls keep their order relative to each other.
 * Messages are kept twice, as log text and as raw values, and are recorded even when the send
 * fails.
 */
#include "RecordingDriver.h"

#include <algorithm>
#include <cstdio>

namespace tonewell::testing {
namespace {

std::string Handle(MidiHandle h) {
  std::string text = "h";
  text += std::to_string(h);
  return text;
}

// "Name(a,b)"; built by appending, which also keeps GCC 12's -Wrestrict false alarm away.
template <typename... Args>
std::string Call(const char* name, const Args&... args) {
  std::string text = name;
  text += '(';
  // Empty before the first argument and a comma after it, so no comma leads or trails. The
  // arguments must already be text, because appending a plain integer to a string adds one
  // character with that code.
  const char* separator = "";
  ((text += separator, text += args, separator = ","), ...);
  text += ')';
  return text;
}

std::string Hex32(std::uint32_t v) {
  // Room for "0x", eight digits and the terminator. Leading zeros are not written: 0x90 gives
  // "0x90" and 0x7F3C90 gives "0x7F3C90".
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", v);
  return buffer;
}

}  // namespace

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char buffer[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X", b);
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

RecordingDriver::RecordingDriver(int devices) {
  std::vector<std::string> names;
  for (int i = 0; i < devices; ++i) {
    std::string name = "Device ";
    name += std::to_string(i);
    names.push_back(std::move(name));
  }
  SetDevices(std::move(names));
}

void RecordingDriver::SetDevices(std::vector<std::string> names) { names_ = std::move(names); }

void RecordingDriver::ScriptOpen(std::uint32_t device, std::vector<MmResult> results) {
  // Replaces what is left of an earlier script for the device; the two do not add up.
  openScript_[device] = std::deque<MmResult>(results.begin(), results.end());
}

void RecordingDriver::ScriptLongMsg(std::vector<MmResult> results) {
  longScript_ = std::deque<MmResult>(results.begin(), results.end());
}

void RecordingDriver::ScriptShortMsg(std::vector<MmResult> results) {
  shortScript_ = std::deque<MmResult>(results.begin(), results.end());
}

std::vector<std::uint32_t> RecordingDriver::ShortMessages() const { return shorts_; }

std::vector<std::vector<std::uint8_t>> RecordingDriver::LongMessages() const { return longs_; }

int RecordingDriver::Count(const std::string& call) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& entry) {
    // The match starts at the beginning of the entry and must end at the bracket: "Open" counts
    // "Open(1)" but not "PrepareOpen(1)", and "Prepare" counts nothing.
    return entry.compare(0, call.size(), call) == 0 && entry.size() > call.size() &&
           entry[call.size()] == '(';
  }));
}

void RecordingDriver::LoggingSleeper::Sleep(int milliseconds) {
  log_.push_back(Call("Sleep", std::to_string(milliseconds)));
}

std::uint32_t RecordingDriver::GetNumDevs() { return static_cast<std::uint32_t>(names_.size()); }

MmResult RecordingDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  log_.push_back(Call("GetDevCaps", std::to_string(device)));
  // Both failures leave `name` as the caller passed it.
  if (device >= names_.size()) return MmResult::BadDeviceId;
  if (failingCaps_.count(device) != 0) return MmResult::NoDriver;
  name = names_[device];
  return MmResult::NoError;
}

MmResult RecordingDriver::Open(MidiHandle& handle, std::uint32_t device) {
  log_.push_back(Call("Open", std::to_string(device)));
  MmResult result = device < names_.size() ? MmResult::NoError : MmResult::BadDeviceId;
  // A scripted result replaces the range check, so a scripted NoError opens even a device number
  // beyond the list. Each call uses up one result, and an empty script falls back to the check.
  if (auto script = openScript_.find(device); script != openScript_.end() && !script->second.empty()) {
    result = script->second.front();
    script->second.pop_front();
  }
  handle = 0;
  if (result == MmResult::NoError) {
    // Handle numbers start at 1 and are not used twice, so "h1" and "h2" in the log are separate
    // opens even of the same device. After a failure the caller's handle is 0.
    handle = nextHandle_++;
    open_[handle] = device;
  }
  return result;
}

// Goes from handle to device and from device to tones, and gives null when the handle is closed or
// no tones were set. The pointer leads into sounding_, so a later SetSounding for that device
// changes what it shows.
const SoundingTones* RecordingDriver::Sounding(MidiHandle handle) const {
  const auto open = open_.find(handle);
  if (open == open_.end()) return nullptr;
  const auto tones = sounding_.find(open->second);
  return tones == sounding_.end() ? nullptr : &tones->second;
}

MmResult RecordingDriver::Close(MidiHandle handle) {
  log_.push_back(Call("Close", Handle(handle)));
  // Only open_ is asked, so a lost handle still closes with NoError. Its number stays in lost_,
  // which cannot touch a later open because that gets a new number.
  return open_.erase(handle) != 0 ? MmResult::NoError : MmResult::InvalidHandle;
}

MmResult RecordingDriver::Reset(MidiHandle handle) {
  log_.push_back(Call("Reset", Handle(handle)));
  return IsOpen(handle) ? MmResult::NoError : MmResult::InvalidHandle;
}

MmResult RecordingDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  log_.push_back(Call("ShortMsg", Handle(handle), Hex32(message)));
  shorts_.push_back(message);
  MmResult result = SendResult(handle);
  // A closed handle leaves the script unused. For an open one the scripted result wins, even over
  // the NotReady of a lost device.
  if (result != MmResult::InvalidHandle && !shortScript_.empty()) {
    result = shortScript_.front();
    shortScript_.pop_front();
  }
  return result;
}

MmResult RecordingDriver::SendResult(MidiHandle handle) const {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  return lost_.count(handle) != 0 ? MmResult::NotReady : MmResult::NoError;
}

MmResult RecordingDriver::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  log_.push_back(Call("PrepareHeader", Handle(handle), std::to_string(size)));
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  header.flags |= kHeaderPrepared;
  return MmResult::NoError;
}

MmResult RecordingDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  // Copied before the handle is checked, so data must point to at least length readable bytes even
  // when the call is going to fail.
  const std::vector<std::uint8_t> bytes(header.data, header.data + header.length);
  log_.push_back(Call("LongMsg", Handle(handle), HexBytes(bytes)));
  (void)size;
  longs_.push_back(bytes);
  MmResult result = MmResult::NoError;
  if (!IsOpen(handle)) result = MmResult::InvalidHandle;
  else if ((header.flags & kHeaderPrepared) == 0) result = MmResult::Unprepared;
  else result = SendResult(handle);
  // Unlike in ShortMsg, a scripted result here replaces any other, InvalidHandle and Unprepared
  // included, and is used up even when the handle is closed.
  if (!longScript_.empty()) {
    result = longScript_.front();
    longScript_.pop_front();
  }
  return result;
}

}  // namespace tonewell::testing
