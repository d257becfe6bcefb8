#include "app/StoredSettings.h"

#include <algorithm>
#include <limits>

#include "midi/PlayerState.h"

namespace tonewell {
namespace {

// Stands for an entry that is missing or no whole number.
constexpr int kAbsent = std::numeric_limits<int>::min();

// Compared with kAbsent and not with 0, since "top=0" is a place that was saved.
bool Saved(const SettingsFile& file, const char* key) {
  return file.ReadInteger("window", key, kAbsent) != kAbsent;
}


// A size below the smallest (a window shrunk to a sliver) is no size to start with: the
// window would open where nobody finds it.
int ReadSize(const SettingsFile& file, const char* key, int defaultValue, int smallest, int largest) {
  const int value = file.ReadInteger("window", key, defaultValue);
  return value < smallest ? defaultValue : std::min(value, largest);
}

}  // namespace

StoredSettings ReadStoredSettings(const SettingsFile& file, bool componentActive) {
  const StoredSettings d;
  StoredSettings s;
  s.height = ReadSize(file, "height", componentActive ? kDefaultHeightWithMenuBar : d.height,
                      kMinWindowHeight, kMaxWindowHeight);
  s.width = ReadSize(file, "width", d.width, kMinWindowWidth, kMaxWindowWidth);
  s.sizeSaved = file.ReadInteger("window", "height", 0) >= kMinWindowHeight &&
                file.ReadInteger("window", "width", 0) >= kMinWindowWidth;
  s.top = file.ReadInteger("window", "top", d.top);
  s.left = file.ReadInteger("window", "left", d.left);
  s.placeSaved = Saved(file, "top") && Saved(file, "left");
  s.deviceNumber = file.ReadInteger("Dev", "Dev_num", d.deviceNumber);
  s.deviceName = file.ReadString("dev", "gakki", d.deviceName);
  s.map = SanitizeMap(file.ReadInteger("dev", "map", d.map));
  s.soundfont = file.ReadString("synth", "soundfont", d.soundfont);
  s.inputName = file.ReadString("input", "name", d.inputName);
  return s;
}

void WriteStoredSettings(SettingsFile& file, const StoredSettings& s) {
  file.WriteInteger("window", "Height", s.height);
  file.WriteInteger("window", "Width", s.width);
  file.WriteInteger("window", "Top", s.top);
  file.WriteInteger("window", "Left", s.left);
  file.WriteInteger("dev", "dev_num", s.deviceNumber);
  file.WriteString("dev", "gakki", s.deviceName);
  file.WriteInteger("dev", "map", s.map);
  // A file of someone who never played from a MIDI input stays as it was without one.
  if (!s.inputName.empty() || !file.ReadString("input", "name", "").empty()) {
    // An empty name has to replace an old one, or the next read would bring the old input back.
    file.WriteString("input", "name", s.inputName);
  }
}

}  // namespace tonewell
