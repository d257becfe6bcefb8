// The settings file in folders whose names are not plain ASCII, as a user name or a folder
// of the user's own language makes them: it is made, read back and replaced there. On
// Windows such a name reaches the system only as wide text; through the ANSI code page most
// of these names cannot be spelled at all.
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(NonAsciiPathsTest, TheSettingsAreWrittenReadAndReplacedInAFolderOfAnyName) {
  const std::vector<std::u8string> names = {
      u8"with a space", u8"Ünïcödé", u8"設定", u8"ユーザー 太郎", u8"🎹 keys", u8"mixed Ωμέγα 設定 🎹",
  };
  for (const std::u8string& name : names) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    const testing::TemporaryFolder root("non-ascii");
    const fs::path folder = root.path() / fs::path(name) / fs::path(name);
    const fs::path path = folder / "tonewell.ini";
    for (const char* device : {"Port A", "内蔵シンセ"}) {
      SettingsFile file(path);
      file.Load();
      StoredSettings s = ReadStoredSettings(file, false);
      s.deviceName = device;
      WriteStoredSettings(file, s);
      ASSERT_EQ(file.Save(), std::nullopt);  // the first time the folders are made
      EXPECT_NE(FileBytes(path).find(std::string("gakki=") + device + "\n"), std::string::npos);
      SettingsFile back(path);
      back.Load();
      EXPECT_EQ(ReadStoredSettings(back, false).deviceName, device);
      std::vector<fs::path> entries(fs::directory_iterator(folder), fs::directory_iterator{});
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].filename(), "tonewell.ini");
    }
  }
}

}  // namespace
}  // namespace tonewell
