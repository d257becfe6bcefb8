#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneCell.h"

namespace tonewell {

// Where the favourites are kept, a key and a value a line: the program keeps them in a section
// of its settings file, which the catalogue knows nothing of.
class FavoriteLines {
 public:
  virtual ~FavoriteLines() = default;
  virtual std::vector<std::pair<std::string, std::string>> Read() const = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
  virtual void Delete(const std::string& key) = 0;
};

// The favourite tones, one a line in the order they were added: "SC-88Pro 26-16=Mandolin",
// the map's short name, the program and the bank as the key, the tone's name as the value
// (for whoever reads the file; the list shows the catalogue's name). A line that names no
// tone is skipped and left as it is.
class Favorites {
 public:
  // The entries the lines hold now.
  explicit Favorites(FavoriteLines& lines);

  const std::vector<ToneCell>& Tones() const { return tones_; }
  bool Contains(const ToneCell& cell) const;
  // Adds the tone at the end of the list and of the section; false when it is already in.
  bool Add(const ToneCell& cell, const ToneCatalogue& catalogue);
  // Takes the tone out of the list and its line out of the file.
  void Remove(const ToneCell& cell);

 private:
  FavoriteLines& lines_;
  std::vector<ToneCell> tones_;
};

// "SC-88Pro 26-16" for map 3, program 26, bank 16.
std::string FavoriteKey(const ToneCell& cell);
// The tone a key names; none for a damaged key (an unknown map, a number out of range).
std::optional<ToneCell> ParseFavoriteKey(const std::string& key);

}  // namespace tonewell
