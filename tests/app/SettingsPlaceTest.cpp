// Where the settings are kept and soundfonts looked for, by the rules of Linux and of
// Windows, both checked on whichever system the tests run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/Folders.h"
#include "app/SettingsFile.h"
#include "app/SettingsPaths.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;
using Variables = std::map<std::string, std::string>;

// Stands in for the real environment, so results do not depend on the machine. The map is captured
// by value because the returned function may outlive the caller's. An unset variable gives
// nullopt, but one set to "" gives an empty path, and the code under test has to cope with both.
Environment Env(const Variables& variables) {
  return [variables](const char* name) -> std::optional<fs::path> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    // Going through u8string marks the bytes as UTF-8. From a plain std::string, Windows would
    // decode them by the current code page and spoil the Japanese folder name.
    return fs::path(std::u8string(found->second.begin(), found->second.end()));
  };
}

fs::path U8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Each row pairs a set of variables with the folder expected under one system's rules. The Windows
// rows must hold on Linux too, where std::filesystem does not regard "C:\\Users\\a" as absolute,
// so the rules cannot rest on is_absolute() of the running system.
TEST(SettingsPlaceTest, TheUserFolderIsAnAbsoluteOneFromTheEnvironmentOrNone) {
  struct Case {
    FolderRules rules;
    Variables variables;
    std::optional<fs::path> folder;
  };
  const fs::path tonewell = "tonewell";
  const std::string local = "C:\\Users\\太郎\\AppData\\Local";
  const std::vector<Case> cases = {
      {FolderRules::Xdg, {{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/a"}}, U8("/x/cfg") / tonewell},
      {FolderRules::Xdg, {{"HOME", "/home/a"}}, U8("/home/a") / ".config" / tonewell},
      // A relative or empty XDG_CONFIG_HOME is ignored.
      {FolderRules::Xdg, {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/a"}}, U8("/home/a") / ".config" / tonewell},
      {FolderRules::Xdg, {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}}, U8("/home/a") / ".config" / tonewell},
      // No usable home: not the root of the file system, not the current folder.
      {FolderRules::Xdg, {}, std::nullopt},
      {FolderRules::Xdg, {{"HOME", ""}}, std::nullopt},
      {FolderRules::Xdg, {{"HOME", "home/a"}, {"XDG_CONFIG_HOME", "./cfg"}}, std::nullopt},
      {FolderRules::Xdg, {{"LOCALAPPDATA", local}}, std::nullopt},
      {FolderRules::Windows, {{"LOCALAPPDATA", local}, {"USERPROFILE", "C:\\Users\\a"}}, U8(local) / tonewell},
      {FolderRules::Windows, {{"USERPROFILE", "C:\\Users\\a"}}, U8("C:\\Users\\a") / "AppData" / "Local" / tonewell},
      {FolderRules::Windows, {{"LOCALAPPDATA", "d:/profiles/a"}}, U8("d:/profiles/a") / tonewell},
      {FolderRules::Windows, {{"LOCALAPPDATA", "AppData"}, {"USERPROFILE", "\\\\server\\home\\a"}},
       U8("\\\\server\\home\\a") / "AppData" / "Local" / tonewell},
      // Relative to the current drive, or to the current folder of a drive: no usable folder.
      {FolderRules::Windows, {{"LOCALAPPDATA", "\\Users\\a"}, {"USERPROFILE", "C:Users"}}, std::nullopt},
      {FolderRules::Windows, {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/x/cfg"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Spells out the rules and variables, since a failing row could not otherwise be told from its
    // neighbours.
    std::string shown = c.rules == FolderRules::Xdg ? "xdg" : "windows";
    for (const auto& [name, value] : c.variables) shown += " " + name + "=" + value;
    EXPECT_EQ(UserConfigFolder(c.rules, Env(c.variables)), c.folder) << shown;
  }
}

// Installed or not, writable or not, a per-user file there already or not, a home or not.
struct PlaceCase {
  // Shown by SCOPED_TRACE when a check of this row fails.
  const char* name;
  fs::path executable;  // relative ones are below the test's folder
  // Handed over as a plain flag; no permission on the disk is changed.
  bool writable;
  // Not handed over: CheckPlaces creates the file, and ChooseSettingsPaths has to find it by
  // itself.
  bool userFileExists;
  // When false, nullopt is passed as the per-user folder.
  bool home;
  std::optional<fs::path> readFrom, writeTo;  // relative ones below the test's folder, "user" the per-user one
};

// Turns the short paths of each row into full ones, sets up the per-user file and compares both
// chosen places. The file beside the program is not created, so readFrom is checked as a path and
// not as something that exists.
void CheckPlaces(const fs::path& installFolder, const std::vector<PlaceCase>& cases) {
  const testing::TemporaryFolder root("settings-place");
  const fs::path user = root.path() / "user";
  auto resolve = [&](const std::optional<fs::path>& p) -> std::optional<fs::path> {
    if (!p) return p;
    if (*p == "user") return user / "tonewell.ini";
    // A path such as "D:/Tools" is not absolute on Linux and would be put below the test's folder,
    // so a colon also marks a path to be left as it is.
    return p->is_absolute() || p->string().find(':') != std::string::npos ? *p : root.path() / *p;
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A per-user file left by the previous row would change where this one reads from.
    fs::remove_all(user);
    if (c.userFileExists) {
      fs::create_directories(user);
      std::ofstream(user / "tonewell.ini") << "[dev]\n";
    }
    // An executable is given in every row, so resolve returns a value and may be dereferenced.
    const fs::path executable = *resolve(c.executable);
    const SettingsPaths paths =
        ChooseSettingsPaths({executable, installFolder, c.writable, c.home ? std::optional(user) : std::nullopt});
    EXPECT_EQ(paths.readFrom, resolve(c.readFrom));
    EXPECT_EQ(paths.writeTo, resolve(c.writeTo));
  }
}

TEST(SettingsPlaceTest, InstalledProgramsKeepTheirSettingsPerUserOthersBesideThemselves) {
  const fs::path build = "build/release/app";
  // A program in a folder named exactly "bin" uses the per-user file, even where its own folder is
  // writable. Elsewhere a writable folder wins, even over an existing per-user file. For
  // "read-only build" the result is root/build/release/app/tonewell.ini to read and
  // root/user/tonewell.ini to write; once the latter exists it is used for both.
  CheckPlaces("bin", {
      {"installed, read-only", "/usr/local/bin/tonewell", false, false, true, "user", "user"},
      {"installed in the home", "/home/someone/.local/bin/tonewell", true, false, true, "user", "user"},
      {"installed elsewhere", "/opt/tonewell/bin/tonewell", true, true, true, "user", "user"},
      {"run from the build", build / "tonewell", true, true, true, build / "tonewell.ini", build / "tonewell.ini"},
      // That folder has become read-only: its file is read until the per-user one exists.
      {"read-only build", build / "tonewell", false, false, true, build / "tonewell.ini", "user"},
      {"read-only build, saved once", build / "tonewell", false, true, true, "user", "user"},
      {"a folder merely ending in bin", "build/cabin/tonewell", false, false, true, "build/cabin/tonewell.ini", "user"},
      // Without a home nothing is written where it would have gone there, nor read.
      {"installed, no home", "/usr/bin/tonewell", true, false, false, std::nullopt, std::nullopt},
      {"read-only build, no home", build / "tonewell", false, false, false, build / "tonewell.ini", std::nullopt},
      {"run from the build, no home", build / "tonewell", true, false, false, build / "tonewell.ini",
       build / "tonewell.ini"},
  });
}

// Whether the folder is writable decides alone where to write. An existing per-user file matters
// only when it is not, and then it is also the one read.
TEST(SettingsPlaceTest, OnWindowsTheSettingsAreBesideTheProgramWhenItsFolderCanBeWrittenElsePerUser) {
  // Windows has no install folder of its own: a folder named "bin" is like any other.
  CheckPlaces({}, {
      {"unpacked", "D:/Tools/Tonewell/tonewell.exe", true, false, true, "D:/Tools/Tonewell/tonewell.ini",
       "D:/Tools/Tonewell/tonewell.ini"},
      {"unpacked, per-user file too", "D:/Tools/Tonewell/tonewell.exe", true, true, true,
       "D:/Tools/Tonewell/tonewell.ini", "D:/Tools/Tonewell/tonewell.ini"},
      {"Program Files", "C:/Program Files/Tonewell/tonewell.exe", false, false, true,
       "C:/Program Files/Tonewell/tonewell.ini", "user"},
      {"Program Files, saved once", "C:/Program Files/Tonewell/tonewell.exe", false, true, true, "user", "user"},
      {"a bin folder", "C:/msys64/usr/bin/tonewell.exe", true, false, true, "C:/msys64/usr/bin/tonewell.ini",
       "C:/msys64/usr/bin/tonewell.ini"},
      {"Program Files, no profile", "C:/Program Files/Tonewell/tonewell.exe", false, false, false,
       "C:/Program Files/Tonewell/tonewell.ini", std::nullopt},
  });
}

TEST(SettingsPlaceTest, WithNowhereToWriteTheSettingsAreReadAndNothingIsWritten) {
  const testing::TemporaryFolder root("settings-nowhere");
  const fs::path beside = root.path() / "tonewell.ini";
  std::ofstream(beside) << "[dev]\nmap=2\n";
  // No second path means nowhere to write, the state ChooseSettingsPaths gives for a read-only
  // folder without a home.
  SettingsFile file({beside, std::nullopt});
  file.Load();
  EXPECT_EQ(file.ReadInteger("dev", "map", 4), 2);
  file.WriteInteger("dev", "map", 3);
  // Having nowhere to write counts as no failure, unlike a write that was tried and went wrong, so
  // nullopt here does not mean that anything was saved.
  EXPECT_EQ(file.Save(), std::nullopt);
  std::ifstream in(beside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[dev]\nmap=2\n");
  // The one entry is the file made above, so nothing was written under another name either.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1);
}

// The order of the folders is the order of the search, so the vectors are compared as they stand.
// Under the Windows rules the program's own folder comes before the user's; under the XDG rules it
// does not appear.
TEST(SettingsPlaceTest, SoundfontsAreLookedForInTheUsersFoldersFirst) {
  struct Case {
    FolderRules rules;
    Variables variables;
    std::vector<fs::path> folders;
  };
  const fs::path sf2 = fs::path("sounds") / "sf2";
  const fs::path program = "C:/Tools/Tonewell";
  const std::string local = "C:\\Users\\太郎\\AppData\\Local";
  // "/a:rel::/b" splits into "/a", "rel", "" and "/b", of which only the absolute "/a" and "/b"
  // remain. With no usable entry, /usr/local/share and /usr/share take their place.
  // /usr/share/sounds/sf2 then appears twice, once from that list and once as a fixed folder, so
  // removing duplicates would break these rows. Without a usable home the user's folder is simply
  // left out.
  const std::vector<Case> cases = {
      {FolderRules::Windows, {{"LOCALAPPDATA", local}}, {program, U8(local) / "tonewell"}},
      {FolderRules::Windows, {{"USERPROFILE", "C:\\Users\\a"}},
       {program, U8("C:\\Users\\a") / "AppData" / "Local" / "tonewell"}},
      {FolderRules::Windows, {{"LOCALAPPDATA", "relative"}}, {program}},
      {FolderRules::Xdg,
       {{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}, {"XDG_DATA_DIRS", "/a:rel::/b"}},
       {U8("/d") / sf2, U8("/a") / sf2, U8("/b") / sf2, "/usr/share/sounds/sf2", "/usr/share/soundfonts"}},
      {FolderRules::Xdg,
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
       {U8("/h") / ".local" / "share" / sf2, U8("/usr/local/share") / sf2, U8("/usr/share") / sf2,
        "/usr/share/sounds/sf2", "/usr/share/soundfonts"}},
      {FolderRules::Xdg,
       {{"XDG_DATA_DIRS", "rel"}},
       {U8("/usr/local/share") / sf2, U8("/usr/share") / sf2, "/usr/share/sounds/sf2", "/usr/share/soundfonts"}},
  };
  for (const Case& c : cases) {
    std::string shown = c.rules == FolderRules::Xdg ? "xdg" : "windows";
    for (const auto& [name, value] : c.variables) shown += " " + name + "=" + value;
    EXPECT_EQ(SoundfontFolders(c.rules, program, Env(c.variables)), c.folders) << shown;
  }
}

}  // namespace
}  // namespace tonewell
