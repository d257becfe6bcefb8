/*
 * Carries settings between a file on disk and an in-memory SettingsText. Load fills the text from
 * paths_.readFrom, the typed reads and writes work on that text alone, and Save puts the whole of
 * it at paths_.writeTo, so a change not followed by Save is lost. A failed read is remembered in
 * unreadable_, which Save consults before it touches the disk.
 */
#include "app/SettingsFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tonewell {

SettingsFile::SettingsFile(SettingsPaths paths) : paths_(std::move(paths)) {}

SettingsFile SettingsFile::Loaded(SettingsPaths paths) {
  SettingsFile file(std::move(paths));
  file.Load();
  return file;
}

void SettingsFile::Load() {
  // Cleared first, so that an early return below leaves an empty text and not that of an earlier
  // load.
  text_ = SettingsText();
  unreadable_.reset();
  std::error_code error;
  const bool present = std::filesystem::exists(paths_.readFrom, error);
  if (error) {
    unreadable_ = error.message();
    return;
  }
  if (!present) return;
  std::FILE* file = std::fopen(paths_.readFrom.string().c_str(), "rb");
  if (file == nullptr) {
    unreadable_ = std::strerror(errno);
    return;
  }
  std::string data;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) data.append(buffer, n);
  // fclose may change errno, so the read's error is taken before it.
  const int readErrno = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    unreadable_ = std::strerror(readErrno);
    return;
  }
  text_ = SettingsText(data);
}

int SettingsFile::ReadInteger(const char* section, const char* key, int defaultValue) const {
  const std::optional<std::string> text = text_.Value(section, key);
  if (!text) return defaultValue;
  const std::string_view s(*text);
  long long value = 0;
  // The whole text must be the number: "12px", "+5" and an empty value give the default, as does a
  // number too large for long long.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return defaultValue;
  // 3000000000 fits in long long but not in int, so it gives the default instead of being cut off
  // by the cast.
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
  const std::filesystem::path& path = paths_.writeTo;
  // When writeTo is another file, saving does not touch the unreadable one and goes ahead.
  if (unreadable_ && path == paths_.readFrom) {
    return "the file could not be read, so it was left as it was: " + *unreadable_;
  }
  const std::string data = text_.Text();
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return error.message();

  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // The call stands left of && so that it runs even after a short write. It has to come before
  // fsync, which sees only what has left the stdio buffer.
  written = std::fflush(file) == 0 && written;
#if defined(__unix__) || defined(__APPLE__)
  written = ::fsync(fileno(file)) == 0 && written;
#endif
  const int writeErrno = errno;
  written = std::fclose(file) == 0 && written;
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return std::strerror(writeErrno != 0 ? writeErrno : errno);
  }
  // Until this step the old file is untouched; the temporary one is complete and closed by now.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return error.message();
  }
  return std::nullopt;
}

}  // namespace tonewell
