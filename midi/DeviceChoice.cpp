/*
 * Turns a remembered device into a position in the current list. Positions are only right while
 * the names and the port's device numbers come from the same fill.
 */
#include "midi/DeviceChoice.h"

#include <algorithm>

namespace tonewell {

int ChooseSavedDevice(const std::vector<std::string>& names, const MidiPort& port,
                      int savedDeviceNumber, const std::string& savedName) {
  if (names.empty()) return -1;
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    // The number tells apart entries that share a name: with device numbers 0, 2, 3 and saved
    // number 2, position 1 wins if its name matches.
    if (port.DeviceNumberAt(i) == savedDeviceNumber && names[static_cast<std::size_t>(i)] == savedName) {
      return i;
    }
  }
  const auto byName = std::find(names.begin(), names.end(), savedName);
  return byName != names.end() ? static_cast<int>(byName - names.begin()) : 0;
}

int FollowOpenDevice(const std::vector<std::string>& names, MidiPort& port,
                     const std::string& openName) {
  const auto found = std::find(names.begin(), names.end(), openName);
  if (found == names.end()) return -1;
  const int position = static_cast<int>(found - names.begin());
  port.CurrentDevice = port.DeviceNumberAt(position);
  return position;
}

}  // namespace tonewell
