#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiDriver.h"

namespace tonewell {

// Several drivers shown as one: their devices one after the other, in the order of the
// drivers, at most kDeviceSlots of them (the number of slots the device list has). Each
// handle it gives out goes back to the driver that opened it.
class DeviceList final : public MidiDriver {
 public:
  explicit DeviceList(std::vector<std::unique_ptr<MidiDriver>> drivers);

  // Every driver reads its devices again; the numbers are given out anew, open handles stay.
  void Rescan() override;
  // Goes to the driver of `device`; the drivers before it are asked only for their number of
  // devices, so that preparing the first device reads nothing of the system's.
  void PrepareOpen(std::uint32_t device) override;
  std::uint32_t GetNumDevs() override;
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  bool Gone(MidiHandle handle) const override;
  bool Silent(MidiHandle handle) const override;
  std::string OpenNote() const override;
  const SoundingTones* Sounding(MidiHandle handle) const override;

 private:
  struct Device {
    MidiDriver* driver;
    std::uint32_t number;  // the driver's own device number
  };
  struct Opened {
    MidiDriver* driver;
    MidiHandle handle;  // the driver's own handle
  };
  const Opened* Find(MidiHandle handle) const;
  void NumberDevices();
  // Numbered at the first look, so that making the list costs start-up nothing before the
  // window is on screen.
  const std::vector<Device>& Devices();

  std::vector<std::unique_ptr<MidiDriver>> drivers_;
  std::vector<Device> devices_;
  bool numbered_ = false;
  std::map<MidiHandle, Opened> opened_;
  MidiHandle nextHandle_ = 1;
  const MidiDriver* lastOpened_ = nullptr;  // the driver the last Open went to
};

// Every MIDI output of the machine behind one driver: the built-in synthesizer first (the
// program gives it as loaded from its module, the tests as built in), then the system's ports.
std::unique_ptr<MidiDriver> MakeDeviceList(std::unique_ptr<MidiDriver> builtIn);

}  // namespace tonewell
