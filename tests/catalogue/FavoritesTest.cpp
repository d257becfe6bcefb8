/*
 * Runs favorites through real settings files on disk. Each test writes ini text, loads it as a
 * SettingsFile, puts a FavoriteSection over that file and Favorites over the section, then changes
 * the list. Nothing is compared on disk until SettingsFile::Save has run, and the check is on
 * exact bytes, so untouched lines, comments and line ends count as much as the entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/FavoriteSection.h"
#include "catalogue/Favorites.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

class FavoritesTest : public ::testing::Test {
 protected:
  // The process id and the test name keep test programs running side by side out of each other's
  // folder. A folder left by an earlier process with the same id is emptied first.
  FavoritesTest() {
    catalogue.BuildToneCatalogue();
    folder = fs::temp_directory_path() /
             ("tonewell-favorites-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = folder / "tonewell.ini";
  }
  ~FavoritesTest() override { fs::remove_all(folder); }

  // Binary mode keeps "\r\n" and "\n" as given on every platform. The temporary stream closes at
  // the end of the statement, so the text is on disk before a test loads it.
  void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ToneCatalogue catalogue;
  fs::path folder;
  fs::path path;
};

TEST_F(FavoritesTest, AddedTonesAreWrittenInTheirSectionAndReadBackInOrder) {
  Write("[window]\nheight=650\n; a comment\n[dev]\nmap=3\n");
  {
    SettingsFile file = SettingsFile::Loaded(path);
    FavoriteSection section(file);
    Favorites favorites(section);
    EXPECT_TRUE(favorites.Add({3, 26, 16}, catalogue));
    EXPECT_TRUE(favorites.Add({0, 1, 0}, catalogue));
    // A tone already in the list is refused, so the saved section holds one Mandolin line.
    EXPECT_FALSE(favorites.Add({3, 26, 16}, catalogue));
    ASSERT_EQ(file.Save(), std::nullopt);
  }
  // ToneCell is written map, program, bank: {3, 26, 16} becomes "SC-88Pro 26-16".
  EXPECT_EQ(Read(),
            "[window]\nheight=650\n; a comment\n[dev]\nmap=3\n\n"
            "[favorites]\nSC-88Pro 26-16=Mandolin\nGM 1-0=Piano 1\n");
  // The objects of the block above are gone, so these tones can come only from the saved text.
  SettingsFile file = SettingsFile::Loaded(path);
  FavoriteSection section(file);
  EXPECT_EQ(Favorites(section).Tones(), (std::vector<ToneCell>{{3, 26, 16}, {0, 1, 0}}));
}

TEST_F(FavoritesTest, DamagedEntriesAreSkippedAndKeptAsTheyAre) {
  const std::string damaged =
      "SC-99 1-0=no such map\r\n"
      "sc-8850 129-0=no such program\r\n"
      "SC-55 1-128=no such bank\r\n"
      "SC-55 1=no bank\r\n"
      "GM 1-0x=trailing letters\r\n";
  Write("[Favorites]\r\n" + damaged +
        "just text\r\n"
        "sc-55 001-8=Piano 1w\r\n"  // another spelling of a good entry
        "SC-55 1-8=the same tone again\r\n"
        "[dev]\r\nmap=1\r\n");
  SettingsFile file = SettingsFile::Loaded(path);
  FavoriteSection section(file);
  Favorites favorites(section);
  // "sc-55 001-8" and "SC-55 1-8" both read as map 1, program 1, bank 8, and count as one
  // favorite.
  EXPECT_EQ(favorites.Tones(), (std::vector<ToneCell>{{1, 1, 8}}));

  // Removing it takes out both lines that name it, and nothing else.
  favorites.Remove({1, 1, 8});
  EXPECT_TRUE(favorites.Tones().empty());
  favorites.Add({4, 128, 6}, catalogue);
  ASSERT_EQ(file.Save(), std::nullopt);
  // The new entry follows the last remaining entry, ahead of "just text", and takes the "\r\n" its
  // neighbours use.
  EXPECT_EQ(Read(), "[Favorites]\r\n" + damaged +
                        "SC-8850 128-6=Explosion 2\r\n"
                        "just text\r\n"
                        "[dev]\r\nmap=1\r\n");
}

}  // namespace
}  // namespace tonewell
