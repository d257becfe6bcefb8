#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneCell.h"

namespace tonewell {

// The favourite tones, kept in the settings file's section [favorites], one a line, in the
// order they were added: "SC-88Pro 26-16=Mandolin", the map's short name, the program and
// the bank as the key, the tone's name as the value (for whoever reads the file; the list
// shows the catalogue's name). A line that names no tone is skipped and left as it is.
class Favorites {
 public:
  static constexpr const char* kSection = "favorites";

  // The entries the file holds now.
  explicit Favorites(SettingsFile& file);

  const std::vector<ToneCell>& Tones() const { return tones_; }
  bool Contains(const ToneCell& cell) const;
  // Adds the tone at the end of the list and of the section; false when it is already in.
  bool Add(const ToneCell& cell, const ToneCatalogue& catalogue);
  // Takes the tone out of the list and its line out of the file.
  void Remove(const ToneCell& cell);

 private:
  SettingsFile& file_;
  std::vector<ToneCell> tones_;
};

// "SC-88Pro 26-16" for map 3, program 26, bank 16.
std::string FavoriteKey(const ToneCell& cell);
// The tone a key names; none for a damaged key (an unknown map, a number out of range).
std::optional<ToneCell> ParseFavoriteKey(const std::string& key);

}  // namespace tonewell
