// The settings file among the links, odd files and other programs of a real file system: a
// close writes only the settings file (through its link when it is one), keeps its mode, and
// leaves everything else as it found it; a start reads only a regular file of sensible size
// and never waits on one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "app/SettingsFile.h"
#include "app/StoredSettings.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

using testing::FileBytes;

void WriteFile(const fs::path& path, const std::string& text, fs::perms mode = fs::perms(0644)) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

// Every name below `folder` with what it is: a link's target, a file's bytes and mode.
std::map<fs::path, std::string> Tree(const fs::path& folder) {
  std::map<fs::path, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path name = entry.path().lexically_relative(folder);
    if (entry.is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      const auto mode = static_cast<unsigned>(fs::status(entry.path()).permissions());
      tree[name] = "file " + std::to_string(mode) + " " + FileBytes(entry.path());
    } else {
      tree[name] = "other";
    }
  }
  return tree;
}

// The process creates files as most desktops have it, so that a mode kept from the old file
// can be told from the one a new file gets.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

StoredSettings Named(const std::string& name) {
  StoredSettings s;
  s.deviceName = name;
  return s;
}

// A start and a close that chooses the device `name`.
std::optional<std::string> StartAndClose(const fs::path& path, const std::string& name) {
  SettingsFile file(path);
  file.Load();
  WriteStoredSettings(file, Named(name));
  return file.Save();
}

TEST(SettingsFileSafetyTest, ACloseReplacesOnlyTheSettingsFileThroughItsLinksAndKeepsItsMode) {
  const Umask desktop(022);
  struct Case {
    const char* name;
    // Makes the files around the settings file, config/tonewell.ini, in their folders.
    std::function<void(const fs::path& root)> arrange;
    fs::path written;  // the file the settings must be found in afterwards
    fs::perms mode;    // its mode
  };
  const std::vector<Case> cases = {
      {"first start", [](const fs::path&) {}, "config/tonewell.ini", fs::perms(0644)},
      {"a link planted where the old temporary file went",
       [](const fs::path& root) {
         WriteFile(root / "victim", "anything the user can write\n", fs::perms(0600));
         fs::create_symlink("../victim", root / "config/tonewell.ini.tmp");
       },
       "config/tonewell.ini", fs::perms(0644)},
      {"a private file",
       [](const fs::path& root) { WriteFile(root / "config/tonewell.ini", "[mine]\nkeep=1\n", fs::perms(0600)); },
       "config/tonewell.ini", fs::perms(0600)},
      {"a mode the umask would not give",
       [](const fs::path& root) { WriteFile(root / "config/tonewell.ini", "", fs::perms(0666)); },
       "config/tonewell.ini", fs::perms(0666)},
      {"a read-only file",
       [](const fs::path& root) { WriteFile(root / "config/tonewell.ini", "", fs::perms(0400)); },
       "config/tonewell.ini", fs::perms(0400)},
      {"a relative link kept by a dotfile manager",
       [](const fs::path& root) {
         WriteFile(root / "dotfiles/tonewell.ini", "[mine]\nkeep=1\n", fs::perms(0600));
         fs::create_symlink("../dotfiles/tonewell.ini", root / "config/tonewell.ini");
       },
       "dotfiles/tonewell.ini", fs::perms(0600)},
      {"an absolute link to a relative one",
       [](const fs::path& root) {
         WriteFile(root / "dotfiles/real.ini", "[mine]\nkeep=1\n", fs::perms(0640));
         fs::create_symlink("dotfiles/real.ini", root / "chain");
         fs::create_symlink(root / "chain", root / "config/tonewell.ini");
       },
       "dotfiles/real.ini", fs::perms(0640)},
      {"a link whose target is not there yet",
       [](const fs::path& root) {
         fs::create_directories(root / "dotfiles");
         fs::create_symlink("../dotfiles/tonewell.ini", root / "config/tonewell.ini");
       },
       "dotfiles/tonewell.ini", fs::perms(0644)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TemporaryFolder root("settings-safety");
    fs::create_directory(root.path() / "config");
    c.arrange(root.path());
    const auto before = Tree(root.path());
    const bool hadOwnLines = before.count(c.written) != 0 && before.at(c.written).find("[mine]") != std::string::npos;
    for (const char* device : {"Port A", "ポート B"}) {
      ASSERT_EQ(StartAndClose(root.path() / "config/tonewell.ini", device), std::nullopt);
      // Read through the file itself, not the link.
      SettingsFile back(root.path() / c.written);
      back.Load();
      EXPECT_EQ(ReadStoredSettings(back, false).deviceName, device);
      if (hadOwnLines) {
        EXPECT_EQ(back.ReadString("mine", "keep", ""), "1");
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root.path() / c.written)));
      EXPECT_EQ(fs::status(root.path() / c.written).permissions(), c.mode);
      // Nothing else has changed: the links are links to where they led, the other files
      // hold what they held, and no temporary file is left.
      auto after = Tree(root.path());
      after.erase(c.written);
      auto expected = before;
      expected.erase(c.written);
      EXPECT_EQ(after, expected);
    }
  }
}

TEST(SettingsFileSafetyTest, ProgramsClosingAtOnceEachLeaveAWholeFileOfTheirOwn) {
  const testing::TemporaryFolder root("settings-race");
  const fs::path path = root.path() / "tonewell.ini";
  constexpr int kPrograms = 6;
  constexpr int kCloses = 50;
  std::vector<pid_t> children;
  for (int program = 0; program < kPrograms; ++program) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int close = 0; close < kCloses; ++close) {
        // A long name, so that the writes take long enough to overlap.
        failures += StartAndClose(path, "program " + std::to_string(program) + std::string(4000, 'x')) ? 1 : 0;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a close failed in process " << pid;
  }
  SettingsFile back(path);
  back.Load();
  const std::string name = ReadStoredSettings(back, false).deviceName;
  EXPECT_TRUE(name.starts_with("program ") && name.size() == 9 + 4000) << name.substr(0, 20);
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(root.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, std::set<fs::path>{"tonewell.ini"});
}

TEST(SettingsFileSafetyTest, AStartReadsOnlyARegularFileOfSensibleSizeAndLeavesAnythingElseAlone) {
  const std::string settings = "[dev]\nmap=2\n;";
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> arrange;
    bool read;
  };
  const std::vector<Case> cases = {
      {"a FIFO no one writes to", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, false},
      {"a file beyond the size limit",
       [&](const fs::path& file) { WriteFile(file, settings + std::string(kMaxSettingsFileSize + 1 - settings.size(), 'x')); },
       false},
      {"a file of the largest size read",
       [&](const fs::path& file) { WriteFile(file, settings + std::string(kMaxSettingsFileSize - settings.size(), 'x')); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TemporaryFolder root("settings-read");
    const fs::path file = root.path() / "tonewell.ini";
    c.arrange(file);
    const auto before = Tree(root.path());
    SettingsFile settingsFile(file);
    settingsFile.Load();
    EXPECT_EQ(ReadStoredSettings(settingsFile, false).map, c.read ? 2 : StoredSettings{}.map);
    WriteStoredSettings(settingsFile, Named("Port A"));
    const auto failure = settingsFile.Save();
    if (c.read) {
      EXPECT_EQ(failure, std::nullopt);
      continue;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("could not be read"), std::string::npos) << *failure;
    EXPECT_EQ(Tree(root.path()), before);
  }
}

}  // namespace
}  // namespace tonewell
