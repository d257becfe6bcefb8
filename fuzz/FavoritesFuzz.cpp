// The favourites of a settings file, whatever it holds: every tone listed is one the catalogue
// can hold, each once; taking them all out leaves no line that names one, also once the file
// is read again, and a tone added then reads back at the end of the list.
#include <cstdint>
#include <fstream>
#include <string>

#include "Property.h"
#include "TemporaryFolder.h"
#include "app/FavoriteSection.h"
#include "catalogue/Favorites.h"

using tonewell::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tonewell::testing::TemporaryFolder folder("fuzz-favorites");
  static const tonewell::ToneCatalogue catalogue = [] {
    tonewell::ToneCatalogue built;
    built.BuildToneCatalogue();
    return built;
  }();
  const std::filesystem::path path = folder.path() / "tonewell.ini";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));

  tonewell::SettingsFile file = tonewell::SettingsFile::Loaded(path);
  tonewell::FavoriteSection section(file);
  tonewell::Favorites favorites(section);
  const std::vector<tonewell::ToneCell> listed = favorites.Tones();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const tonewell::ToneCell& cell = listed[i];
    Require(cell.map >= 0 && cell.map <= 4 && cell.program >= 1 && cell.program <= 128 &&
                cell.bank >= 0 && cell.bank <= 127,
            "a tone out of range was listed");
    for (std::size_t j = 0; j < i; ++j) Require(!(listed[j] == cell), "a tone was listed twice");
  }

  for (const tonewell::ToneCell& cell : listed) favorites.Remove(cell);
  Require(favorites.Tones().empty(), "a tone stayed after it was taken out");
  for (const auto& [key, value] : section.Read()) {
    Require(!tonewell::ParseFavoriteKey(key), "a line naming a removed tone stayed: " + key);
  }
  if (!file.Save()) {
    tonewell::SettingsFile again = tonewell::SettingsFile::Loaded(path);
    tonewell::FavoriteSection againSection(again);
    Require(tonewell::Favorites(againSection).Tones().empty(), "a removed tone came back from the file");
    Require(tonewell::Favorites(againSection).Add({3, 26, 16}, catalogue), "a tone could not be added");
    Require(tonewell::Favorites(againSection).Tones().back() == tonewell::ToneCell{3, 26, 16},
            "an added tone is not at the end");
  }
  return 0;
}
