/*
 * Keeps the list of output devices and the one open handle, and passes short and exclusive
 * messages to the driver through that handle. Opening, closing or resetting the device clears the
 * record of sounding keys, which each short message then updates. Message sends pass their result
 * through Sent, which keeps deviceLost_ current, and are logged under the device number that the
 * last OpenDevice stored.
 */
#include "midi/MidiPort.h"

#include "midi/ShortMessage.h"

namespace tonewell {

MidiPort::MidiPort(MidiDriver& driver, Sleeper& sleeper) : driver_(driver), sleeper_(sleeper) {}

std::vector<std::string> MidiPort::FillDeviceList() {
  std::vector<std::string> names;
  deviceCount_ = 0;
  namesByDevice_.clear();
  const std::uint32_t count = driver_.GetNumDevs();
  // A device that fails the query takes no list position, so positions and device numbers can
  // differ: if 1 of devices 0 to 2 fails, positions 0 and 1 map to 0 and 2, and namesByDevice_[1]
  // stays empty.
  for (std::uint32_t d = 0; d < count && deviceCount_ < kDeviceSlots; ++d) {
    std::string name;
    if (driver_.GetDevCaps(d, name) != MmResult::NoError) continue;
    deviceNumbers_[static_cast<std::size_t>(deviceCount_++)] = static_cast<std::int32_t>(d);
    namesByDevice_.resize(d + 1);
    namesByDevice_[d] = name;
    names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> MidiPort::RefreshDeviceList() {
  driver_.Rescan();
  return FillDeviceList();
}

std::int32_t MidiPort::DeviceNumberAt(int position) const {
  if (position < 0 || position >= deviceCount_) return -1;
  return deviceNumbers_[static_cast<std::size_t>(position)];
}

MmResult MidiPort::OpenDevice(std::int32_t device) {
  const auto d = static_cast<std::uint32_t>(device);
  deviceLost_ = false;
  soundingKeys_.Silence();
  MmResult result = driver_.Open(handle_, d);
  // If every attempt fails, the waits alone hold the caller for 5 x 500 = 2500 ms.
  for (int retry = 0; retry < 5 && result != MmResult::NoError; ++retry) {
    driver_.Close(handle_);
    sleeper_.Sleep(500);
    result = driver_.Open(handle_, d);
  }
  if (log_ != nullptr) {
    // A number without a listed name is logged as itself: -1 becomes a huge index, fails the size
    // test and gives "#-1".
    const bool named = d < namesByDevice_.size() && !namesByDevice_[d].empty();
    logDevice_ = log_->DeviceNumber(named ? namesByDevice_[d] : "#" + std::to_string(device));
  }
  return result;
}

void MidiPort::Close() {
  driver_.Close(handle_);
  soundingKeys_.Silence();
}

void MidiPort::Reset() {
  const MmResult result = driver_.Reset(handle_);
  soundingKeys_.Silence();
  if (log_ != nullptr) log_->RecordReset(logDevice_, result);
}

MmResult MidiPort::SendShort(int status, int data1, int data2) {
  const std::uint32_t message = PackShort(status, data1, data2);
  const MmResult result = driver_.ShortMsg(handle_, message);
  soundingKeys_.Sent(status, data1, data2, result == MmResult::NoError);
  if (log_ != nullptr) log_->RecordShort(message, logDevice_, result);
  // Any result but NotReady clears deviceLost_, even another refusal.
  return Sent(result);
}

MmResult MidiPort::SendExclusive(MidiHeader& header, const std::uint8_t* bytes,
                                 std::uint32_t length) {
  header.data = bytes;
  header.length = length;
  driver_.PrepareHeader(handle_, header, kMidiHeaderSize);
  const MmResult result = Sent(driver_.LongMsg(handle_, header, kMidiHeaderSize));
  if (log_ != nullptr) log_->RecordExclusive({bytes, length}, logDevice_, result);
  return result;
}

void MidiPort::SendGsReset() {
  // A GS module that resets stops every sound.
  soundingKeys_.Silence();
  SendExclusive(ExclusiveHeader, kGsReset.data(), static_cast<std::uint32_t>(kGsReset.size()));
}

MmResult MidiPort::SendScaleTuning() {
  TuningHeader.data = ScaleTuningMessage.data();
  TuningHeader.length = static_cast<std::uint32_t>(ScaleTuningMessage.size());
  driver_.PrepareHeader(handle_, TuningHeader, kMidiHeaderSize);
  sleeper_.Sleep(300);
  const MmResult result = Sent(driver_.LongMsg(handle_, TuningHeader, kMidiHeaderSize));
  if (log_ != nullptr) log_->RecordExclusive(ScaleTuningMessage, logDevice_, result);
  // This wait follows a refused send too, so each call blocks for at least 1300 ms.
  sleeper_.Sleep(1000);
  return result;
}

}  // namespace tonewell
