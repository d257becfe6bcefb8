#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SettingsPaths.h"
#include "app/SettingsText.h"

namespace tonewell {

// Far beyond any settings file Tonewell writes, which is a few hundred bytes.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{1} << 20;

// An INI file held whole in memory. Section and key names match without regard to letter
// case; everything the program does not write is kept as it was, byte for byte.
class SettingsFile {
 public:
  explicit SettingsFile(SettingsPaths paths);
  // The file, read.
  static SettingsFile Loaded(SettingsPaths paths);

  // A missing file reads as an empty one, and so does one that cannot be read: anything but
  // a regular file of at most kMaxSettingsFileSize bytes. Such a file is then never written
  // over, so what it holds is not lost.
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

  // Writes the whole file in place of the old one (see ReplaceFileContents), so a crash, a
  // full disk or a planted link never loses or overwrites anything. The reason on failure.
  // Without a place to write to nothing is written, and that is no failure.
  [[nodiscard]] std::optional<std::string> Save() const;

  // The file, as a message names it: where it is written, else where it was read.
  std::filesystem::path Path() const;

 private:
  SettingsPaths paths_;
  SettingsText text_;
  std::optional<std::string> unreadable_;
};

}  // namespace tonewell
