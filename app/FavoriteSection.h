#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/SettingsFile.h"
#include "catalogue/Favorites.h"

namespace tonewell {

// The favourites' lines in the settings file: its section [favorites], written in place as
// the rest of Tonewell's entries are, every other line kept as it stands.
class FavoriteSection final : public FavoriteLines {
 public:
  static constexpr const char* kSection = "favorites";

  explicit FavoriteSection(SettingsFile& file) : file_(file) {}

  std::vector<std::pair<std::string, std::string>> Read() const override {
    return file_.ReadSection(kSection);
  }
  void Write(const std::string& key, const std::string& value) override {
    file_.WriteString(kSection, key.c_str(), value);
  }
  void Delete(const std::string& key) override { file_.DeleteKey(kSection, key); }

 private:
  SettingsFile& file_;
};

}  // namespace tonewell
