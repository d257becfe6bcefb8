#pragma once

#include <string>
#include <vector>

#include "midi/MidiPort.h"

namespace tonewell {

// The list position of the saved device, or -1 for an empty list. The saved number is a
// device number, not a position: a device that failed its capability query shifts the
// positions, so the entry with that number is kept only if it still bears the saved name;
// otherwise the first entry of that name, otherwise the first entry.
int ChooseSavedDevice(const std::vector<std::string>& names, const MidiPort& port,
                      int savedDeviceNumber, const std::string& savedName);

// After the device list was read again: the position of the open device's entry, found by
// its shown name, or -1 when it is listed no more. CurrentDevice follows the entry to the
// number it has now; it stays as it was when the entry is gone.
int FollowOpenDevice(const std::vector<std::string>& names, MidiPort& port,
                     const std::string& openName);

}  // namespace tonewell
