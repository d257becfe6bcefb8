#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SettingsPaths.h"
#include "app/SettingsText.h"

namespace tonewell {

// An INI file held whole in memory. Section and key names match without regard to letter
// case; everything the program does not write is kept as it was, byte for byte.
class SettingsFile {
 public:
  explicit SettingsFile(SettingsPaths paths);
  // The file, read.
  static SettingsFile Loaded(SettingsPaths paths);

  // A missing file reads as an empty one, and so does one that cannot be read; such a file
  // is then never written over, so what it holds is not lost.
  void Load();

  // The value if it is a whole number within 32 bits, else the default.
  int ReadInteger(const char* section, const char* key, int defaultValue) const;
  std::string ReadString(const char* section, const char* key, const std::string& defaultValue) const;
  // Entries are written as "key=value".
  void WriteInteger(const char* section, const char* key, long long value);
  void WriteString(const char* section, const char* key, const std::string& value);
  // Every entry of a section, in file order, for a section of entries of many keys.
  std::vector<std::pair<std::string, std::string>> ReadSection(const char* section) const {
    return text_.Entries(section);
  }
  void DeleteKey(const char* section, const std::string& key) { text_.Remove(section, key); }

  // Writes the whole file through a temporary file in the same folder renamed over the
  // old one, so a crash or a full disk never leaves half a file; a missing folder is made.
  // The reason on failure.
  [[nodiscard]] std::optional<std::string> Save() const;

  // Where the file is written.
  const std::filesystem::path& Path() const { return paths_.writeTo; }

 private:
  SettingsPaths paths_;
  SettingsText text_;
  std::optional<std::string> unreadable_;
};

}  // namespace tonewell
