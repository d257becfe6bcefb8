#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiPort.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

namespace tonewell {

// The window's side of the device stages of start-up: its status bar, its device list and
// its held keys.
class StartupView : public StatusSink {
 public:
  // The devices as listed, with the chosen entry (-1 for an empty list).
  virtual void ShowDeviceList(const std::vector<std::string>& names, int chosen) = 0;
  virtual void ClearHeldKeys() = 0;
};

// The device the settings file remembers: its device number and the name it was shown by
// (their defaults are the settings file's, StoredSettings).
struct SavedDevice {
  std::int32_t number = 0;
  std::string name;
};

// The device stages of start-up: lists the devices, chooses the saved one, opens it with
// its retries (a failed open is reported and start-up goes on), sends the GS reset, gives
// the module 100 ms and sets the player's start values, Map excepted.
void StartDevice(MidiPort& port, const SavedDevice& saved, PlayerState& state,
                 StartupView& view, Notifier& notifier);

}  // namespace tonewell
