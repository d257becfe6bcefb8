#pragma once

#include <string>

#include "app/SettingsFile.h"
#include "midi/PlayerState.h"

namespace tonewell {

inline constexpr int kMaxWindowWidth = 1280;
inline constexpr int kMaxWindowHeight = 1024;
// The smallest window: the controls keep their places, so it is the least that still shows
// the whole keyboard with its top octave (the keys end at x 737), the device list (down to
// y 572) and the status bar below it (21 high). With the advertising component's menu bar
// above, the window is that much higher. On a screen too small for it, the screen's size.
inline constexpr int kMinWindowWidth = 738;
inline constexpr int kMinWindowHeight = 593;
// The default height when the advertising component's menu bar takes room of its own.
inline constexpr int kDefaultHeightWithMenuBar = 675;

// What the settings file keeps between runs, already checked: a size that makes no sense
// gives the default, one beyond the window's limits is held to them, and a map outside the
// five known ones is the default map. The values here are the defaults of a missing entry,
// and the only place they are written.
struct StoredSettings {
  int height = 650;
  int width = 788;
  int top = 0;
  int left = 0;
  // Whether the file held a usable size (height and width) and place (top and left), or
  // the defaults stand in for them.
  bool sizeSaved = false;
  bool placeSaved = false;
  int deviceNumber = 0;
  std::string deviceName = "none";
  int map = kDefaultMap;
  std::string soundfont;
  // The MIDI input to play from, by its listed name; empty for none.
  std::string inputName;
};

// The default height leaves room for the menu bar when the advertising component is active.
StoredSettings ReadStoredSettings(const SettingsFile& file, bool componentActive);
void WriteStoredSettings(SettingsFile& file, const StoredSettings& settings);

}  // namespace tonewell
