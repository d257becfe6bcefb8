/*
 * Works out the per-user settings folder and the ordered list of soundfont folders from a rule set
 * and a lookup of environment variables. Both results rest on UserFolder, which takes a variable
 * holding an absolute path and otherwise builds the default below the home folder. The disk is not
 * touched, so a folder in the result need not exist.
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <string>

namespace tonewell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "tonewell";

// Judged by the rules, not by the system this runs on: a Windows path is no absolute path to
// Linux, nor the other way round.
bool IsAbsolute(FolderRules rules, const fs::path& path) {
  const fs::path::string_type& s = path.native();
  auto separator = [](auto c) { return c == '/' || c == '\\'; };
  if (rules == FolderRules::Xdg) return !s.empty() && s[0] == '/';
  const bool letter = !s.empty() && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
  // A drive letter alone is not enough: "C:music" fails at the third character, as it is relative
  // to the current folder of that drive.
  if (s.size() >= 3 && letter && s[1] == ':' && separator(s[2])) return true;  // C:\...
  return s.size() >= 3 && separator(s[0]) && separator(s[1]) && !separator(s[2]);  // \\server\share
}

// Unset, empty and relative values all come out as nothing, so callers have one case to handle and
// go on to their next choice.
std::optional<fs::path> Usable(FolderRules rules, const Environment& env, const char* name) {
  std::optional<fs::path> value = env(name);
  if (!value || !IsAbsolute(rules, *value)) return std::nullopt;
  return value;
}

// The first of the variable or, under the home's folder, the default it stands for.
std::optional<fs::path> VariableOrUnderHome(FolderRules rules, const Environment& env,
                                            const char* variable, const char* home,
                                            const fs::path& belowHome) {
  if (auto value = Usable(rules, env, variable)) return value;
  if (auto value = Usable(rules, env, home)) return *value / belowHome;
  return std::nullopt;
}

// The per-user folder of settings and data.
std::optional<fs::path> UserFolder(FolderRules rules, const Environment& env, bool data) {
  // `data` makes no difference here, since settings and data share one folder under the Windows
  // rules.
  if (rules == FolderRules::Windows) {
    return VariableOrUnderHome(rules, env, "LOCALAPPDATA", "USERPROFILE", fs::path("AppData") / "Local");
  }
  return data ? VariableOrUnderHome(rules, env, "XDG_DATA_HOME", "HOME", fs::path(".local") / "share")
              : VariableOrUnderHome(rules, env, "XDG_CONFIG_HOME", "HOME", ".config");
}

// The parts of a list of folders joined with ":", each absolute one.
std::vector<fs::path> FolderList(FolderRules rules, const fs::path& list) {
  std::vector<fs::path> folders;
  const fs::path::string_type& s = list.native();
  std::size_t start = 0;
  // For "/a:b:/c", of size 7, the parts start at 0, 3 and 5; "b" is dropped as relative, and the
  // last end is 7, so start becomes 8 and the loop stops. An empty list gives one empty part,
  // which is dropped too.
  while (start <= s.size()) {
    const std::size_t end = std::min(s.find(':', start), s.size());
    const fs::path folder = s.substr(start, end - start);
    if (IsAbsolute(rules, folder)) folders.push_back(folder);
    start = end + 1;
  }
  return folders;
}

}  // namespace

Environment HostEnvironment() {
  return [](const char* name) -> std::optional<fs::path> {
#ifdef _WIN32
    // Widening char by char holds for plain ASCII names, such as those asked for in this file.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    if (value == nullptr) return std::nullopt;
    // The path copies the text, so it outlives later changes to the environment.
    return fs::path(value);
  };
}

std::optional<fs::path> UserConfigFolder(FolderRules rules, const Environment& env) {
  std::optional<fs::path> folder = UserFolder(rules, env, false);
  if (folder) *folder /= kFolderName;
  return folder;
}

std::vector<fs::path> SoundfontFolders(FolderRules rules, const fs::path& programFolder,
                                       const Environment& env) {
  std::vector<fs::path> folders;
  if (rules == FolderRules::Windows) {
    folders.push_back(programFolder);
    if (auto user = UserFolder(rules, env, true)) folders.push_back(*user / kFolderName);
    return folders;
  }
  const fs::path sf2 = fs::path("sounds") / "sf2";
  if (auto user = UserFolder(rules, env, true)) folders.push_back(*user / sf2);
  const std::optional<fs::path> dirs = env("XDG_DATA_DIRS");
  std::vector<fs::path> shared = FolderList(rules, dirs.value_or(fs::path()));
  // Also reached when the variable is set but none of its parts is absolute.
  if (shared.empty()) shared = {"/usr/local/share", "/usr/share"};
  for (const fs::path& dir : shared) folders.push_back(dir / sf2);
  // Added whatever XDG_DATA_DIRS says. With the defaults above, this folder is already in the
  // list, so a caller can meet it twice.
  folders.emplace_back("/usr/share/sounds/sf2");
  folders.emplace_back("/usr/share/soundfonts");
  return folders;
}

}  // namespace tonewell
