#include "app/SettingsFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tonewell {

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

void SettingsFile::Load() {
  ini_.Reset();
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (ini_.LoadData(data) < 0) ini_.Reset();
}

int SettingsFile::ReadInteger(const char* section, const char* key, int defaultValue) const {
  const char* text = ini_.GetValue(section, key, nullptr);
  if (text == nullptr) return defaultValue;
  std::string_view s(text);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return defaultValue;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string SettingsFile::ReadString(const char* section, const char* key,
                                     const std::string& defaultValue) const {
  const char* text = ini_.GetValue(section, key, nullptr);
  return text == nullptr ? defaultValue : std::string(text);
}

void SettingsFile::WriteInteger(const char* section, const char* key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteString(const char* section, const char* key, const std::string& value) {
  ini_.SetValue(section, key, value.c_str());
}

std::optional<std::string> SettingsFile::Save() const {
  std::string data;
  if (ini_.Save(data) < 0) return "the settings could not be formatted";

  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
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
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return error.message();
  }
  return std::nullopt;
}

}  // namespace tonewell
