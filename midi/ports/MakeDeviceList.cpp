// Apart from the device list itself, which knows no driver of its own.
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiDriver.h"

namespace tonewell {

std::unique_ptr<MidiDriver> MakeDeviceList(std::unique_ptr<MidiDriver> builtIn) {
  std::vector<std::unique_ptr<MidiDriver>> drivers;
  drivers.push_back(std::move(builtIn));
  drivers.push_back(std::make_unique<SystemMidiDriver>());
  return std::make_unique<DeviceList>(std::move(drivers));
}

}  // namespace tonewell
