#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/GsDataSet.h"
#include "midi/MidiDriver.h"
#include "midi/SendLog.h"
#include "midi/Sleeper.h"
#include "midi/SoundingKeys.h"

namespace tonewell {

// The program's one MIDI output: the list of devices, the open handle, the two exclusive
// headers and the scale-tuning message that a device switch carries over.
class MidiPort {
 public:
  MidiPort(MidiDriver& driver, Sleeper& sleeper);

  // Lists the devices that answer the capability query, at most kDeviceSlots of them, and
  // returns their names in list order; DeviceNumberAt maps a list position to its device.
  std::vector<std::string> FillDeviceList();
  // The same after the driver has read the system's devices again; the open device stays
  // open, under whatever number it now has.
  std::vector<std::string> RefreshDeviceList();
  int DeviceCount() const { return deviceCount_; }
  // The device number of a list position, or -1 outside the list.
  std::int32_t DeviceNumberAt(int position) const;

  // Up to six attempts, 500 ms apart, each failed one closed first; the last result.
  [[nodiscard]] MmResult OpenDevice(std::int32_t device);
  // What the driver adds about the last attempt: why it failed, or what it did instead.
  std::string OpenNote() const { return driver_.OpenNote(); }
  // What the open device really plays, where it can tell; null while nothing is open.
  const SoundingTones* Sounding() const {
    return handle_ == 0 ? nullptr : driver_.Sounding(handle_);
  }
  void Close();
  void Reset();

  MmResult SendShort(int status, int data1, int data2);
  MmResult SendExclusive(MidiHeader& header, const std::uint8_t* bytes, std::uint32_t length);
  void SendGsReset();
  // Prepares TuningHeader, waits 300 ms, sends ScaleTuningMessage, waits 1000 ms; the
  // send's result.
  [[nodiscard]] MmResult SendScaleTuning();

  // Whether the latest send found the device gone (the port or its server went away), so
  // that nothing receives what is sent. Cleared by the next open or a send that goes through.
  bool DeviceLost() const { return deviceLost_; }
  // Whether the open device has gone for good, so that a refused message is not worth
  // waiting to send again.
  bool DeviceGone() const { return handle_ != 0 && driver_.Gone(handle_); }
  // Whether the open device takes what is sent but its sound goes nowhere for now.
  bool DeviceSilent() const { return handle_ != 0 && driver_.Silent(handle_); }

  std::int32_t CurrentDevice = 0;
  MidiHeader ExclusiveHeader;
  MidiHeader TuningHeader;
  ScaleTuning ScaleTuningMessage = BuildScaleTuning(kEqualTemperament);

  Sleeper& sleeper() { return sleeper_; }
  // The notes that sound on the device, from what was sent to it.
  SoundingKeys& soundingKeys() { return soundingKeys_; }

  // Every message sent from now on, and every reset, goes into `log` too, with the device it
  // went to and what the device answered: the port is the one way to the output.
  void LogTo(SendLog* log) { log_ = log; }
  // A message that reached the open device past the port (a MIDI keyboard's note that the
  // input's thread routed to a JACK output itself), logged now as sent there.
  void LogSentAside(std::uint32_t message) {
    if (log_ != nullptr) log_->RecordShort(message, logDevice_, MmResult::NoError);
  }

 private:
  MidiDriver& driver_;
  Sleeper& sleeper_;
  MidiHandle handle_ = 0;
  std::array<std::int32_t, kDeviceSlots> deviceNumbers_{};
  int deviceCount_ = 0;
  bool deviceLost_ = false;
  SoundingKeys soundingKeys_;
  SendLog* log_ = nullptr;
  // The log's number for the device of the last open, and the names the list read, by
  // device number.
  std::uint16_t logDevice_ = 0;
  std::vector<std::string> namesByDevice_;

  MmResult Sent(MmResult result) {
    deviceLost_ = result == MmResult::NotReady;
    return result;
  }
};

}  // namespace tonewell
