/*
 * Forwards calls to the real driver and logs messages and resets with their results. GetDevCaps
 * gathers the device names that Open turns into log numbers, and Open ties each number to its
 * handle, so that later calls can find it by handle.
 */
#include "midi/LoggedDriver.h"

#include <algorithm>

namespace tonewell {

MmResult LoggedDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  const MmResult result = driver_.GetDevCaps(device, name);
  if (result == MmResult::NoError) {
    // Devices may be asked for in any order; skipped places stay empty, and Open then logs such a
    // device by number, as "#3".
    if (names_.size() <= device) names_.resize(device + 1);
    names_[device] = name;
  }
  return result;
}

MmResult LoggedDriver::Open(MidiHandle& handle, std::uint32_t device) {
  const MmResult result = driver_.Open(handle, device);
  const bool named = device < names_.size() && !names_[device].empty();
  // Set even when the open fails, since DeviceOf falls back on it for a handle not in open_.
  lastOpened_ = log_.DeviceNumber(named ? names_[device] : "#" + std::to_string(device));
  if (result == MmResult::NoError) open_.emplace_back(handle, lastOpened_);
  return result;
}

MmResult LoggedDriver::Close(MidiHandle handle) {
  std::erase_if(open_, [handle](const auto& entry) { return entry.first == handle; });
  return driver_.Close(handle);
}

std::uint16_t LoggedDriver::DeviceOf(MidiHandle handle) const {
  for (const auto& [open, device] : open_) {
    if (open == handle) return device;
  }
  return lastOpened_;
}

MmResult LoggedDriver::Reset(MidiHandle handle) {
  // Taken before the call, so that the log holds the time of sending and not the time the driver
  // returned.
  const SendLog::Clock::time_point at = SendLog::Clock::now();
  const MmResult result = driver_.Reset(handle);
  log_.RecordReset(DeviceOf(handle), result, at);
  return result;
}

MmResult LoggedDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  const SendLog::Clock::time_point at = SendLog::Clock::now();
  const MmResult result = driver_.ShortMsg(handle, message);
  log_.RecordShort(message, DeviceOf(handle), result, at);
  return result;
}

void LoggedDriver::RecordSentAside(std::uint32_t message) {
  log_.RecordShort(message, lastOpened_, MmResult::NoError, SendLog::Clock::now());
}

MmResult LoggedDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  const SendLog::Clock::time_point at = SendLog::Clock::now();
  const MmResult result = driver_.LongMsg(handle, header, size);
  log_.RecordExclusive({header.data, header.length}, DeviceOf(handle), result, at);
  return result;
}

}  // namespace tonewell
