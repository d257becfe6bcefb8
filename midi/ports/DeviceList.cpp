/*
 * Joins the devices of several drivers into one numbered list and sends calls on to the driver
 * concerned. A device number is looked up in a table built at the first need and rebuilt by a
 * rescan; a handle is looked up in a separate map of what is open. Since that map holds the driver
 * and its own handle, not a device number, renumbering leaves open handles valid.
 */
#include "midi/ports/DeviceList.h"

namespace tonewell {

DeviceList::DeviceList(std::vector<std::unique_ptr<MidiDriver>> drivers)
    : drivers_(std::move(drivers)) {}

void DeviceList::Rescan() {
  for (const auto& driver : drivers_) driver->Rescan();
  NumberDevices();
}

void DeviceList::NumberDevices() {
  numbered_ = true;
  devices_.clear();
  for (const auto& driver : drivers_) {
    const std::uint32_t count = driver->GetNumDevs();
    // Devices past the last slot are left out, so the table's size is also the bound for valid
    // numbers.
    for (std::uint32_t d = 0; d < count && devices_.size() < std::size_t{kDeviceSlots}; ++d) {
      devices_.push_back(Device{driver.get(), d});
    }
  }
}

void DeviceList::PrepareOpen(std::uint32_t device) {
  if (device >= std::uint32_t{kDeviceSlots}) return;
  if (numbered_) {
    if (device < devices_.size()) devices_[device].driver->PrepareOpen(devices_[device].number);
    return;
  }
  // Not numbered yet: walk the drivers, taking off each one's count. With counts 1 and 3, device 2
  // becomes 1, the second driver's own number 1.
  for (const auto& driver : drivers_) {
    const std::uint32_t count = driver->GetNumDevs();
    if (device < count) {
      driver->PrepareOpen(device);
      return;
    }
    device -= count;
  }
}

const std::vector<DeviceList::Device>& DeviceList::Devices() {
  if (!numbered_) NumberDevices();
  return devices_;
}

std::uint32_t DeviceList::GetNumDevs() { return static_cast<std::uint32_t>(Devices().size()); }

MmResult DeviceList::GetDevCaps(std::uint32_t device, std::string& name) {
  const std::vector<Device>& devices = Devices();
  if (device >= devices.size()) return MmResult::BadDeviceId;
  return devices[device].driver->GetDevCaps(devices[device].number, name);
}

MmResult DeviceList::Open(MidiHandle& handle, std::uint32_t device) {
  handle = 0;
  lastOpened_ = nullptr;
  const std::vector<Device>& devices = Devices();
  if (device >= devices.size()) return MmResult::BadDeviceId;
  const Device& d = devices[device];
  // Set before the driver is tried, so that OpenNote can ask it about a failed open too; after a
  // bad device number the note is empty.
  lastOpened_ = d.driver;
  MidiHandle inner = 0;
  const MmResult result = d.driver->Open(inner, d.number);
  if (result != MmResult::NoError) return result;
  // Two drivers may give out equal handles, so the caller gets one from this list's own count,
  // which starts at 1 because 0 means none.
  handle = nextHandle_++;
  opened_[handle] = Opened{d.driver, inner};
  return MmResult::NoError;
}

const DeviceList::Opened* DeviceList::Find(MidiHandle handle) const {
  const auto found = opened_.find(handle);
  return found == opened_.end() ? nullptr : &found->second;
}

MmResult DeviceList::Close(MidiHandle handle) {
  const Opened* o = Find(handle);
  if (o == nullptr) return MmResult::InvalidHandle;
  const MmResult result = o->driver->Close(o->handle);
  // Erased only now, as `o` points into the map, and whatever the driver answered: the handle is
  // invalid even after a failed close.
  opened_.erase(handle);
  return result;
}

MmResult DeviceList::Reset(MidiHandle handle) {
  const Opened* o = Find(handle);
  return o == nullptr ? MmResult::InvalidHandle : o->driver->Reset(o->handle);
}

MmResult DeviceList::ShortMsg(MidiHandle handle, std::uint32_t message) {
  const Opened* o = Find(handle);
  return o == nullptr ? MmResult::InvalidHandle : o->driver->ShortMsg(o->handle, message);
}

MmResult DeviceList::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  const Opened* o = Find(handle);
  return o == nullptr ? MmResult::InvalidHandle : o->driver->PrepareHeader(o->handle, header, size);
}

MmResult DeviceList::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  const Opened* o = Find(handle);
  return o == nullptr ? MmResult::InvalidHandle : o->driver->LongMsg(o->handle, header, size);
}

bool DeviceList::Gone(MidiHandle handle) const {
  const Opened* o = Find(handle);
  // An unknown or closed handle counts as not gone.
  return o != nullptr && o->driver->Gone(o->handle);
}

bool DeviceList::Silent(MidiHandle handle) const {
  const Opened* o = Find(handle);
  return o != nullptr && o->driver->Silent(o->handle);
}

std::string DeviceList::OpenNote() const {
  return lastOpened_ == nullptr ? std::string() : lastOpened_->OpenNote();
}

const SoundingTones* DeviceList::Sounding(MidiHandle handle) const {
  const Opened* o = Find(handle);
  return o == nullptr ? nullptr : o->driver->Sounding(o->handle);
}

}  // namespace tonewell
