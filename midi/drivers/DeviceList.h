#pragma once

#include <memory>
#include <string>

#include "midi/MidiDriver.h"

namespace tonewell {

struct DeviceListOptions {
  // A soundfont named in the settings file; empty means the system's soundfonts.
  std::string soundfont;
};

// Every MIDI output of the machine behind one driver: the built-in synthesizer first, then
// the system's ports.
std::unique_ptr<MidiDriver> MakeDeviceList(const DeviceListOptions& options);

}  // namespace tonewell
