// Apart from the device list itself, so that a program that loads the built-in synthesizer
// as a module links the list without the synthesizer's libraries.
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiDriver.h"
#include "synth/SynthDriver.h"

namespace tonewell {

std::unique_ptr<MidiDriver> MakeDeviceList(const DeviceListOptions& options) {
  std::vector<std::unique_ptr<MidiDriver>> drivers;
  drivers.push_back(std::make_unique<SynthDriver>(options.soundfont));
  drivers.push_back(std::make_unique<SystemMidiDriver>());
  return std::make_unique<DeviceList>(std::move(drivers));
}

}  // namespace tonewell
