#pragma once

#include <string>
#include <utility>
#include <vector>

#include "midi/MidiDriver.h"
#include "midi/SendLog.h"

namespace tonewell {

// The driver seen through the send log: every call goes on to the real driver unchanged, and
// every message and reset, with what the device answered, is written into the log on its way.
// The port sends everything through its driver, so the log sees every message whoever sent it.
class LoggedDriver final : public MidiDriver {
 public:
  LoggedDriver(MidiDriver& driver, SendLog& log) : driver_(driver), log_(log) {}

  void Rescan() override { driver_.Rescan(); }
  void PrepareOpen(std::uint32_t device) override { driver_.PrepareOpen(device); }
  std::uint32_t GetNumDevs() override { return driver_.GetNumDevs(); }
  MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override {
    return driver_.PrepareHeader(handle, header, size);
  }
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  std::string OpenNote() const override { return driver_.OpenNote(); }
  const SoundingTones* Sounding(MidiHandle handle) const override { return driver_.Sounding(handle); }

  // A message that reached the open device past the driver (a MIDI keyboard's note that the
  // input's thread routed to a JACK output itself), logged now as sent there.
  void RecordSentAside(std::uint32_t message);

 private:
  // The log's number for the device a handle belongs to; a handle that did not open goes
  // nowhere, but counts as the device last opened.
  std::uint16_t DeviceOf(MidiHandle handle) const;

  MidiDriver& driver_;
  SendLog& log_;
  // The shown names the device list read, by device number.
  std::vector<std::string> names_;
  std::vector<std::pair<MidiHandle, std::uint16_t>> open_;
  std::uint16_t lastOpened_ = 0;
};

}  // namespace tonewell
