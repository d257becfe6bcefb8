/*
 * Keeps the settings as text in memory between loading and saving. Loading reads the bytes at the
 * read path and parses them; entries are then looked up and changed in that text alone, and the
 * disk is touched again only on saving. A failed read is remembered, because saving consults it
 * before it replaces the file.
 */
#include "app/SettingsFile.h"

#include <charconv>
#include <limits>

#include "app/FileStore.h"

namespace tonewell {

SettingsFile::SettingsFile(SettingsPaths paths) : paths_(std::move(paths)) {}

SettingsFile SettingsFile::Loaded(SettingsPaths paths) {
  SettingsFile file(std::move(paths));
  file.Load();
  return file;
}

void SettingsFile::Load() {
  // Emptied before anything can return, so a failed load leaves no entries of an earlier one
  // behind.
  text_ = SettingsText();
  unreadable_.reset();
  if (!paths_.readFrom) return;
  FileContents contents = ReadBoundedFile(*paths_.readFrom, kMaxSettingsFileSize);
  if (contents.failure) {
    unreadable_ = std::move(contents.failure);
    return;
  }
  text_ = SettingsText(contents.data);
}

std::filesystem::path SettingsFile::Path() const {
  return paths_.writeTo.value_or(paths_.readFrom.value_or(std::filesystem::path()));
}

int SettingsFile::ReadInteger(const char* section, const char* key, int defaultValue) const {
  const std::optional<std::string> text = text_.Value(section, key);
  if (!text) return defaultValue;
  const std::string_view s(*text);
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole value must be used up: for "12px" parsing stops after two characters, so the default
  // is returned.
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return defaultValue;
  // Parsing into a wider type lets 3000000000 arrive here intact and be turned down, not wrapped.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string SettingsFile::ReadString(const char* section, const char* key,
                                     const std::string& defaultValue) const {
  return text_.Value(section, key).value_or(defaultValue);
}

void SettingsFile::WriteInteger(const char* section, const char* key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteString(const char* section, const char* key, const std::string& value) {
  text_.Set(section, key, value);
}

std::optional<std::string> SettingsFile::Save() const {
  if (!paths_.writeTo) return std::nullopt;
  // Saving to a different file still goes ahead, since that loses nothing of the unread one.
  if (unreadable_ && paths_.writeTo == paths_.readFrom) {
    return "the file could not be read, so it was left as it was: " + *unreadable_;
  }
  return ReplaceFileContents(*paths_.writeTo, text_.Text());
}

}  // namespace tonewell
