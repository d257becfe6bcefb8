// Apart from MakeDeviceList, so that the program, which loads the built-in synthesizer as a
// module, links the list without the synthesizer's libraries.
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiDriver.h"
#include "synth/SynthModule.h"

namespace tonewell {

std::unique_ptr<MidiDriver> MakeDeviceListWithSynthModule(const DeviceListOptions& options,
                                                          std::vector<std::filesystem::path> modules) {
  std::vector<std::unique_ptr<MidiDriver>> drivers;
  drivers.push_back(std::make_unique<SynthModuleDriver>(std::move(modules), options.soundfont));
  drivers.push_back(std::make_unique<SystemMidiDriver>());
  return std::make_unique<DeviceList>(std::move(drivers));
}

}  // namespace tonewell
