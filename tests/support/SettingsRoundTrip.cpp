/*
 * Puts a given text into a file, runs the application's own load, read, write and save over it,
 * and returns the first broken property as text. Values are compared through the settings reader,
 * while the remaining lines are compared as raw text, so damage the reader would overlook still
 * shows. Each pass uses a new SettingsFile, so only the file on disk carries anything from one
 * pass to the next.
 */
#include "SettingsRoundTrip.h"

#include <array>
#include <cstdio>
#include <vector>

#include "app/SettingsFile.h"

namespace tonewell::testing {
namespace {

// The keys Tonewell writes: a line that may be one of them is left out of the comparison,
// whatever section it is in. Anything else must survive exactly.
constexpr std::array<std::string_view, 7> kWrittenKeys = {"height", "width", "top", "left",
                                                          "dev_num", "gakki", "map"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Skips leading blanks, matches a key in either case, then wants "=" after optional blanks. " Map
// = 3" is an entry; "mapping=1" matches "map" but leaves "ping=1", so it is not. A soundfont line
// is not in the list and therefore has to survive like any foreign line.
bool MayBeWrittenEntry(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  for (std::string_view key : kWrittenKeys) {
    if (line.size() < key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char c = line[i];
      // Only the line's letter is lowered, so the keys in kWrittenKeys must be lower case. The
      // range test keeps the result independent of the locale.
      same = same && (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == key[i];
    }
    if (!same) continue;
    std::string_view rest = line.substr(key.size());
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (rest.starts_with('=')) return true;
  }
  return false;
}

// The lines that are not Tonewell's entries, each without its line break; a carriage
// return before the break counts as part of the break.
std::vector<std::string> OtherLines(std::string_view text) {
  std::vector<std::string> lines;
  bool first = true;
  while (!text.empty()) {
    // Without a further break find gives npos, which is cut to the text's size. For "a\nb" the
    // second round has end = 1 and removes min(2, 1) = 1 character. A break at the very end adds
    // no empty line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view key = line;
    // The byte order mark is skipped only for the key test. A line that is kept is stored with its
    // mark, so losing the mark counts as a change.
    if (first && key.starts_with("\xEF\xBB\xBF")) key.remove_prefix(3);
    first = false;
    if (!MayBeWrittenEntry(key)) lines.emplace_back(line);
  }
  return lines;
}

// Reads in binary mode so that carriage returns survive for the byte comparison. A file that
// cannot be opened reads as empty.
std::string Slurp(const std::filesystem::path& path) {
  std::string data;
  if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) data.append(buffer, n);
    std::fclose(file);
  }
  return data;
}

// Gives the names of the fields that differ, each followed by a space, such as "top left ", or
// nullopt when all of them agree.
std::optional<std::string> Differences(const StoredSettings& a, const StoredSettings& b) {
  std::string d;
  auto compare = [&d](const char* name, const auto& x, const auto& y) {
    if (x != y) d += std::string(name) + " ";
  };
  compare("height", a.height, b.height);
  compare("width", a.width, b.width);
  compare("top", a.top, b.top);
  compare("left", a.left, b.left);
  compare("dev_num", a.deviceNumber, b.deviceNumber);
  compare("gakki", a.deviceName, b.deviceName);
  compare("map", a.map, b.map);
  compare("soundfont", a.soundfont, b.soundfont);
  if (d.empty()) return std::nullopt;
  return d;
}

// One start and close; what the file holds afterwards, or the failure.
std::optional<std::string> StartAndClose(const std::filesystem::path& path,
                                         const std::optional<StoredSettings>& written,
                                         StoredSettings& wrote) {
  SettingsFile file(path);
  file.Load();
  // Set before saving, so the caller can compare the file with what was meant to be in it.
  wrote = written.value_or(ReadStoredSettings(file, false));
  WriteStoredSettings(file, wrote);
  if (auto failure = file.Save()) return "save failed: " + *failure;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckSettingsRoundTrip(const std::filesystem::path& path,
                                                  std::string_view original,
                                                  const std::optional<StoredSettings>& written) {
  if (std::FILE* file = std::fopen(path.string().c_str(), "wb")) {
    std::fwrite(original.data(), 1, original.size(), file);
    std::fclose(file);
  } else {
    return "the test file could not be made";
  }

  StoredSettings wrote;
  if (auto failure = StartAndClose(path, written, wrote)) return failure;
  const std::string once = Slurp(path);

  // Loaded anew from disk, so the comparison sees what was saved and not what the first pass held
  // in memory.
  SettingsFile back(path);
  back.Load();
  StoredSettings read = ReadStoredSettings(back, false);
  // Not written by Tonewell, so it reads back as the file had it.
  if (written) read.soundfont = wrote.soundfont;
  if (auto d = Differences(read, wrote)) return "reads back other settings: " + *d;

  const std::vector<std::string> before = OtherLines(original);
  const std::vector<std::string> after = OtherLines(once);
  // Also keeps after[i] in range in the loop below.
  if (after.size() < before.size()) return "lines were lost";
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Compared by position, so a foreign line inserted among the old ones is reported as a change
    // too. The number counts from 1 among the other lines only; it is not the line number in the
    // file.
    if (before[i] != after[i]) return "line " + std::to_string(i + 1) + " of the others changed";
  }
  for (std::size_t i = before.size(); i < after.size(); ++i) {
    if (!after[i].empty() && after[i] != "[window]" && after[i] != "[dev]") {
      return "a line was added that is none of Tonewell's: " + after[i];
    }
  }

  // Given no settings, this pass writes back what it reads. It overwrites `wrote`, so the
  // comparisons that use it have to come earlier.
  if (auto failure = StartAndClose(path, std::nullopt, wrote)) return failure;
  if (Slurp(path) != once) return "a second start and close changed the file";
  return std::nullopt;
}

}  // namespace tonewell::testing
