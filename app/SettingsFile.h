#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <SimpleIni.h>

namespace tonewell {

// An INI file held whole in memory. Section and key names match without regard to letter
// case; entries the program does not know are kept and written back.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path);

  // A missing or unreadable file reads as an empty one.
  void Load();

  // The value if it is a whole number within 32 bits, else the default.
  int ReadInteger(const char* section, const char* key, int defaultValue) const;
  std::string ReadString(const char* section, const char* key, const std::string& defaultValue) const;
  void WriteInteger(const char* section, const char* key, long long value);
  void WriteString(const char* section, const char* key, const std::string& value);

  // Writes the whole file through a temporary file in the same folder renamed over the
  // old one, so a crash or a full disk never leaves half a file. The reason on failure.
  std::optional<std::string> Save() const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  CSimpleIniA ini_{true, false, false};
};

}  // namespace tonewell
