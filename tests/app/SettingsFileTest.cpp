/*
 * Exercises reading and writing an INI-style settings file with real files on disk. A test usually
 * writes raw bytes, loads them through SettingsFile, turns the entries into a StoredSettings,
 * writes that back and saves, then compares the resulting bytes. Reading has to forgive damaged
 * values, while saving has to keep every line the program does not own. Tests that expect old
 * lines to survive therefore call Load before they write entries and Save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "SettingsRoundTrip.h"
#include "TemporaryFolder.h"
#include "app/SettingsFile.h"
#include "app/StoredSettings.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

// A literal with its NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the NUL the compiler adds, so N - 1 drops that one and keeps those inside: "a\0b" has
  // N = 4 and gives 3 bytes. Building the string from a plain pointer would stop at the first NUL.
  return std::string(text, N - 1);
}

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() : root("settings"), folder(root.path()), path(folder / "tonewell.ini") {}

  // Binary mode keeps Windows from turning \n into \r\n, which the byte comparisons depend on. The
  // temporary stream closes at the end of the statement, so the text is on disk before the next
  // one runs.
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Gives an empty string for a missing file as well as for an empty one, so it cannot tell the
  // two apart.
  std::string Read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Reads through a new SettingsFile each time, so the result comes from the disk and not from
  // what a test's own object still holds in memory.
  StoredSettings Load(bool componentActive = false) {
    SettingsFile file(path);
    file.Load();
    return ReadStoredSettings(file, componentActive);
  }

  // Members are initialised in the order they are declared, not in that of the constructor's list:
  // folder needs root and path needs folder, so these three lines must stay in this order.
  const testing::TemporaryFolder root;
  const fs::path folder;
  const fs::path path;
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
  // The flag changes the default height alone among the checks here: 675 instead of 650.
  EXPECT_EQ(Load(true).height, 675);
}

TEST_F(SettingsFileTest, FreshFileHoldsTheEntriesInTheirOrderAndReadsBackWhateverTheCase) {
  SettingsFile file(path);
  file.Load();
  StoredSettings s;
  s.height = 700;
  s.width = 800;
  // A negative top is a valid position and must come back unchanged, while a negative width is
  // replaced by its default in the garbage test below.
  s.top = -20;
  s.left = 1920;
  s.deviceNumber = 2;
  s.deviceName = "内蔵シンセ 2";
  // Zero is a real map value, so it has to be written and read as 0 and not be replaced by the
  // default 4.
  s.map = 0;
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);
  EXPECT_EQ(Read(),
            "[window]\nHeight=700\nWidth=800\nTop=-20\nLeft=1920\n\n"
            "[dev]\ndev_num=2\ngakki=内蔵シンセ 2\nmap=0\n");
  const StoredSettings back = Load();
  EXPECT_EQ(back.height, 700);
  EXPECT_EQ(back.left, 1920);
  EXPECT_EQ(back.top, -20);
  EXPECT_EQ(back.deviceNumber, 2);  // written as "dev_num" in "dev", read as "Dev_num" in "Dev"
  EXPECT_EQ(back.deviceName, "内蔵シンセ 2");
  EXPECT_EQ(back.map, 0);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, EverythingElseSurvivesByteForByteAndOwnEntriesBecomeKeyEqualsValue) {
  // The text has upper-case names, spaces round "=" and no final line break. HEIGHT is an own
  // entry and loses its spaces; Colour is not and keeps them. The last line must get its break
  // before the new [dev] section is added, or the two would run together.
  Write("; kept comment\n[WINDOW]\nHEIGHT = 600\nColour = blue\n[other]\nkey=value\n[synth]\n"
        "soundfont=/opt/sf/my.sf2");
  SettingsFile file(path);
  file.Load();
  const StoredSettings s = ReadStoredSettings(file, false);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.soundfont, "/opt/sf/my.sf2");
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);
  // The existing key keeps its spelling; the missing ones follow the section's last entry.
  EXPECT_EQ(Read(),
            "; kept comment\n[WINDOW]\nHEIGHT=600\nColour = blue\nWidth=788\nTop=0\nLeft=0\n"
            "[other]\nkey=value\n[synth]\nsoundfont=/opt/sf/my.sf2\n\n"
            "[dev]\ndev_num=0\ngakki=none\nmap=4\n");
}

TEST_F(SettingsFileTest, LinesAfterANulByteAreKept) {
  // The NUL stands directly before [mine]. Code that treated the text as a C string would end
  // there, and the save would lose both lines.
  const std::string text = Bytes("[dev]\nmap=2\n\0[mine]\nkeep=1\n");
  SettingsFile file(path);
  Write(text);
  file.Load();
  StoredSettings s = ReadStoredSettings(file, false);
  EXPECT_EQ(s.map, 2);
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);
  const std::string saved = Read();
  EXPECT_NE(saved.find(Bytes("\0[mine]\nkeep=1\n")), std::string::npos) << saved;
  // Asks the same object again: its entries must still be usable after Save.
  EXPECT_EQ(ReadStoredSettings(file, false).map, 2);
}

TEST_F(SettingsFileTest, AnUnclosedSectionHeaderNeitherGrowsTheFileNorHidesTheNextSection) {
  Write("[keep\nk=v\n[dev]\nmap=2\n");
  std::string first;
  // Growth shows only over repeated runs. The first save may add missing entries, so its result is
  // the baseline that the second and third must reproduce exactly.
  for (int run = 0; run < 3; ++run) {
    SettingsFile file(path);
    file.Load();
    const StoredSettings s = ReadStoredSettings(file, false);
    EXPECT_EQ(s.map, 2);
    WriteStoredSettings(file, s);
    ASSERT_EQ(file.Save(), std::nullopt);
    if (run == 0) first = Read();
    EXPECT_EQ(Read(), first) << "run " << run;
  }
  EXPECT_TRUE(first.starts_with("[keep\nk=v\n[dev]\n")) << first;
}

// What a start and a close do to files that exercise the reader: see CheckSettingsRoundTrip.
TEST_F(SettingsFileTest, StartAndCloseKeepEveryOtherLineAndReadBackTheSame) {
  // Cases without a note cover empty and blank files, text after a section header, lines without a
  // key or "=", NUL bytes inside keys and values, numbers out of range, and spaces round a value.
  const std::vector<std::string> files = {
      "",
      "\n\n",
      "[window]\r\nheight=700\r\nwidth = 900\r\n[dev]\r\ngakki=Port A\r\n",  // CR LF kept
      "\xEF\xBB\xBF[window]\nheight=640\n",                                   // byte order mark
      "[window]\nheight=700",                                                // no final break
      "[dev]\nmap=1\n[DEV]\nmap=3\ndev_num=5\n[dev]\ngakki=X\n",             // repeated sections
      "map=3\n[other]\nheight=1\n[dev\nmap=2\n[window\n",                    // no section, broken ones
      "; comment\n# another\n  [ window ]  trailing\n\theight\t=\t800\t\nnot an entry\n=9\n",
      Bytes("[window]\nhei\0ght=1\nheight=7\0\n\0\n[dev]\ngakki=a\0b\n"),
      "[window]\nheight=5000\nwidth=-3\ntop=abc\nleft=99999999999\n[dev]\nmap=9\n",
      "[dev]\ngakki=  spaced name  \r\n[dev]\n",
      "[window]\nheight=600\r",
      "[window]\r\nheight=600\r\n[dev]\r\nx=1\r",  // cut between CR and LF, a line added after it
      "[other]\nx\r",                               // a section added after a stray CR
  };
  for (const std::string& text : files) {
    EXPECT_EQ(testing::CheckSettingsRoundTrip(path, text), std::nullopt) << text;
  }
  // Each field set here differs from its default, so the second pass has to change entries and not
  // just repeat them. The name contains "=", ";" and "#", which must stay part of the value.
  StoredSettings other;
  other.height = 720;
  other.deviceNumber = 3;
  other.deviceName = "内蔵シンセ = 2 ; #";
  other.map = 1;
  for (const std::string& text : files) {
    EXPECT_EQ(testing::CheckSettingsRoundTrip(path, text, other), std::nullopt) << text;
  }
}

TEST_F(SettingsFileTest, ALineBreakInAValueCannotStartANewEntry) {
  SettingsFile file(path);
  // Written as it stands, the value would put a map=0 line of its own into the section. The break
  // becomes a space, so the text stays within the gakki entry.
  file.WriteString("dev", "gakki", "two\nmap=0");
  file.WriteInteger("dev", "map", 3);
  ASSERT_EQ(file.Save(), std::nullopt);
  EXPECT_EQ(Read(), "[dev]\ngakki=two map=0\nmap=3\n");
}

TEST_F(SettingsFileTest, GarbageGivesTheDefaultsForWhatItSpoils) {
  // Unreadable numbers, such as "12x" or one below the 32-bit range, give the default. A size that
  // is too large is limited instead: 5000 becomes height 1024 and 90000 becomes width 1280. A map
  // out of range is not limited: 7 and -1 both give the default.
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
    // The length is given because the text starts with a NUL and would otherwise be empty. It must
    // match the number of bytes, here 10.
    c.push_back({std::string("\x00\xff\xfe[\x01\x02=\x03\n\x7f", 10), d});
    return c;
  }();
  for (const auto& [text, expected] : cases) {
    Write(text);
    const StoredSettings s = Load();
    // Four fields are compared, so a case that spoils another entry needs a check of its own here.
    EXPECT_EQ(s.height, expected.height) << text;
    EXPECT_EQ(s.width, expected.width) << text;
    EXPECT_EQ(s.top, expected.top) << text;
    EXPECT_EQ(s.map, expected.map) << text;
  }
}

TEST_F(SettingsFileTest, FailedWriteReportsTheReasonAndLeavesTheOldFileWhole) {
  Write("[window]\nheight=600\n");
  // The parent is made a regular file below, so no folder can be created there and the save fails
  // even for root.
  SettingsFile blocked(folder / "not-a-folder" / "tonewell.ini");
  std::ofstream(folder / "not-a-folder") << "a file where a folder should be";
  blocked.Load();
  blocked.WriteInteger("window", "Height", 1);
  const auto failure = blocked.Save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(Read(), "[window]\nheight=600\n");
}

// A folder's read-only attribute keeps nobody from writing into it on Windows.
#ifndef _WIN32
TEST_F(SettingsFileTest, ReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  SettingsFile file(path);
  file.WriteInteger("window", "Height", 1);
  // Read and execute remain so that the folder can still be entered; only creating files in it is
  // refused.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto failure = file.Save();
  // Given back straight after Save, because files cannot be removed from a folder without write
  // permission.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(failure.has_value());
}
#endif

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  fs::create_directories(path);  // reading a folder fails, as a damaged disk would
  SettingsFile file(path);
  file.Load();
  EXPECT_EQ(ReadStoredSettings(file, false).height, 650);
  WriteStoredSettings(file, StoredSettings{});
  // The failed read must be remembered until here. Otherwise the defaults written above would
  // replace a file whose contents were never seen.
  const auto failure = file.Save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("could not be read"), std::string::npos) << *failure;
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SettingsFileTest, AFileReadFromOnePlaceIsSavedInAnotherAndTheFirstIsLeftAlone) {
  Write("[window]\nheight=600\n[mine]\nkeep=1\n");
  const fs::path user = folder / "config" / "tonewell" / "tonewell.ini";
  // The first path is read and the second is written.
  SettingsFile file({path, user});
  file.Load();
  StoredSettings s = ReadStoredSettings(file, false);
  EXPECT_EQ(s.height, 600);
  s.map = 1;
  WriteStoredSettings(file, s);
  ASSERT_EQ(file.Save(), std::nullopt);  // the folder is made
  EXPECT_EQ(Read(), "[window]\nheight=600\n[mine]\nkeep=1\n");
  SettingsFile saved(user);
  saved.Load();
  EXPECT_EQ(ReadStoredSettings(saved, false).height, 600);
  EXPECT_EQ(ReadStoredSettings(saved, false).map, 1);
  // An entry the program does not own must move along too, so the new file starts from everything
  // that was read, not just from the known settings.
  EXPECT_EQ(saved.ReadString("mine", "keep", ""), "1");
}

}  // namespace
}  // namespace tonewell
