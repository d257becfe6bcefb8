#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "RecordingDriver.h"
#include "app/DeviceChoice.h"
#include "app/SettingsFile.h"
#include "app/StoredSettings.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() {
    folder = fs::temp_directory_path() / ("tonewell-settings-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = folder / "tonewell.ini";
  }
  ~SettingsFileTest() override { fs::remove_all(folder); }

  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  StoredSettings Load(bool componentActive = false) {
    SettingsFile file(path);
    file.Load();
    return ReadStoredSettings(file, componentActive);
  }

  fs::path folder;
  fs::path path;
};

TEST_F(SettingsFileTest, MissingFileGivesTheDefaults) {
  const StoredSettings s = Load();
  EXPECT_EQ(s.height, 650);
  EXPECT_EQ(s.width, 788);
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.deviceNumber, 0);
  EXPECT_EQ(s.deviceName, "none");
  EXPECT_EQ(s.map, 4);
  EXPECT_EQ(Load(true).height, 675);
}

TEST_F(SettingsFileTest, FreshFileHoldsTheEntriesInTheirOrderAndReadsBackWhateverTheCase) {
  SettingsFile file(path);
  file.Load();
  StoredSettings s;
  s.height = 700;
  s.width = 800;
  s.top = -20;
  s.left = 1920;
  s.deviceNumber = 2;
  s.deviceName = "内蔵シンセ 2";
  s.map = 0;
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);
  EXPECT_EQ(Read(),
            "[window]\nHeight = 700\nWidth = 800\nTop = -20\nLeft = 1920\n\n\n"
            "[dev]\ndev_num = 2\ngakki = 内蔵シンセ 2\nmap = 0\n");
  const StoredSettings back = Load();
  EXPECT_EQ(back.height, 700);
  EXPECT_EQ(back.left, 1920);
  EXPECT_EQ(back.top, -20);
  EXPECT_EQ(back.deviceNumber, 2);  // written as "dev_num" in "dev", read as "Dev_num" in "Dev"
  EXPECT_EQ(back.deviceName, "内蔵シンセ 2");
  EXPECT_EQ(back.map, 0);
  EXPECT_FALSE(fs::exists(folder / "tonewell.ini.tmp"));
}

TEST_F(SettingsFileTest, UnknownEntriesAndCommentsSurviveARoundTrip) {
  Write("; kept comment\n[WINDOW]\nHEIGHT=600\nColour=blue\n[other]\nkey=value\n[synth]\n"
        "soundfont=/opt/sf/my.sf2\n");
  SettingsFile file(path);
  file.Load();
  const StoredSettings s = ReadStoredSettings(file, false);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.soundfont, "/opt/sf/my.sf2");
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);
  const std::string text = Read();
  for (const char* kept : {"; kept comment", "Colour = blue", "[other]", "key = value",
                           "soundfont = /opt/sf/my.sf2"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(text.find("Height"), std::string::npos) << "the existing key keeps its spelling";
}

TEST_F(SettingsFileTest, GarbageGivesTheDefaultsForWhatItSpoils) {
  const std::vector<std::pair<std::string, StoredSettings>> cases = [] {
    std::vector<std::pair<std::string, StoredSettings>> c;
    StoredSettings d;
    c.push_back({"[window]\nheight=abc\nwidth=12x\n", d});
    c.push_back({"[window]\nheight=99999999999999999999\nwidth=-5\ntop=-2147483649\n", d});
    StoredSettings limited = d;
    limited.height = 1024;
    limited.width = 1280;
    c.push_back({"[window]\nheight=5000\nwidth=90000\n", limited});
    StoredSettings badMap = d;
    c.push_back({"[dev]\nmap=7\n", badMap});
    c.push_back({"[dev]\nmap=-1\n", badMap});
    c.push_back({std::string("\x00\xff\xfe[\x01\x02=\x03\n\x7f", 10), d});
    return c;
  }();
  for (const auto& [text, expected] : cases) {
    Write(text);
    const StoredSettings s = Load();
    EXPECT_EQ(s.height, expected.height) << text;
    EXPECT_EQ(s.width, expected.width) << text;
    EXPECT_EQ(s.top, expected.top) << text;
    EXPECT_EQ(s.map, expected.map) << text;
  }
}

TEST_F(SettingsFileTest, FailedWriteReportsTheReasonAndLeavesTheOldFileWhole) {
  Write("[window]\nheight=600\n");
  SettingsFile blocked(folder / "not-a-folder" / "tonewell.ini");
  std::ofstream(folder / "not-a-folder") << "a file where a folder should be";
  blocked.Load();
  blocked.WriteInteger("window", "Height", 1);
  const auto failure = blocked.Save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(Read(), "[window]\nheight=600\n");
}

TEST_F(SettingsFileTest, ReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  SettingsFile file(path);
  file.WriteInteger("window", "Height", 1);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto failure = file.Save();
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(failure.has_value());
}

TEST(DeviceChoiceTest, SavedDeviceIsFoundByNumberAndNameThenByName) {
  testing::RecordingDriver driver(4);
  driver.SetDevices({"Synth", "Port A", "Port B", "Port A"});
  driver.FailCapabilities(1);
  MidiPort port(driver, driver.sleeper());
  const auto names = port.FillDeviceList();  // Synth(0), Port B(2), Port A(3)
  struct Case {
    int number;
    std::string name;
    int position;
  };
  const std::vector<Case> cases = {
      {3, "Port A", 2},   // its number and name still agree
      {2, "Port B", 1},   // number 2 sits at position 1 after the failed device
      {0, "Port B", 1},   // the number now names another device: found by name
      {9, "Port A", 2},   // unknown number: first entry of that name
      {2, "gone", 0},     // the name is not there: the first entry
      {0, "none", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSavedDevice(names, port, c.number, c.name), c.position) << c.number << c.name;
  }
  EXPECT_EQ(ChooseSavedDevice({}, port, 0, "Synth"), -1);
}

}  // namespace
}  // namespace tonewell
