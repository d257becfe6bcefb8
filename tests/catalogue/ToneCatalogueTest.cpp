/*
 * Checks the built tone catalogue through ToneName(program, bank, map), where an empty name means
 * that the cell holds no tone. One test sweeps the table and compares totals and the banks in use
 * per map; others look at single rows, columns and cells. The sweeps catch names lost or added,
 * while the single cells catch names that landed in the wrong place. All of them read one
 * catalogue through Catalogue(), except the last test, which makes its own and leaves it unbuilt.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BuiltCatalogue.h"
#include "catalogue/ToneCatalogue.h"

namespace tonewell {
namespace {

// Programs count from 1, as they are shown to the user, while banks and maps count from 0. The
// loops below therefore run to <= kPrograms but to < kBanks and < kMaps.
constexpr int kPrograms = 128;
constexpr int kBanks = 128;
constexpr int kMaps = 5;

const ToneCatalogue& Catalogue() { return BuiltCatalogue(); }

// Both ends are included: Range(0, 9) gives ten numbers. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Keeps the parts in the order given and neither sorts nor drops duplicates, so callers must pass
// them ascending to match the sorted bank lists they are compared with.
std::vector<int> Joined(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(ToneCatalogue, HoldsEveryNameOfTheListingAndNothingElse) {
  int named = 0;
  std::array<int, kMaps> namedPerMap{};
  std::array<std::set<int>, kMaps> banksPerMap;
  std::set<std::string_view> names;
  for (int program = 1; program <= kPrograms; ++program) {
    for (int bank = 0; bank < kBanks; ++bank) {
      for (int map = 0; map < kMaps; ++map) {
        const std::string_view name = Catalogue().ToneName(program, bank, map);
        if (name.empty()) continue;
        ++named;
        ++namedPerMap[map];
        banksPerMap[map].insert(bank);
        names.insert(name);
      }
    }
  }
  // The five counts per map add up to this total: 128 + 416 + 417 + 765 + 1262 = 2988. A change to
  // the listing has to be carried into both lines, and into the count of different names if it
  // adds or removes one.
  EXPECT_EQ(named, 2988);
  EXPECT_EQ(namedPerMap, (std::array<int, kMaps>{128, 416, 417, 765, 1262}));
  EXPECT_EQ(names.size(), 1452u);

  // Indexed by map. Each list is the union over all programs, so a bank appears here even if a
  // single program fills it, as program 17 does with bank 48.
  const std::array<std::vector<int>, kMaps> expectedBanks = {
      std::vector<int>{0},
      Joined({Range(0, 9), {16, 24, 32, 126, 127}}),
      Joined({Range(0, 11), Range(16, 19), Range(24, 26), {32, 33, 40}}),
      Joined({Range(0, 35), Range(40, 45), {48}}),
      Range(0, 48),
  };
  for (int map = 0; map < kMaps; ++map) {
    // A std::set iterates in ascending order, which makes the copied vector comparable element by
    // element.
    EXPECT_EQ(std::vector<int>(banksPerMap[map].begin(), banksPerMap[map].end()),
              expectedBanks[map])
        << "map " << map;
  }
}

// Bank 0 has no gaps: 5 maps times 128 programs, 640 cells, all named.
TEST(ToneCatalogue, EveryMapNamesEveryProgramAtBankZero) {
  for (int program = 1; program <= kPrograms; ++program) {
    for (int map = 0; map < kMaps; ++map) {
      EXPECT_FALSE(Catalogue().ToneName(program, 0, map).empty())
          << "program " << program << ", map " << map;
    }
  }
}

// The banks of one program and map that hold a name.
std::vector<int> NamedBanks(int program, int map) {
  std::vector<int> banks;
  // Walking the banks upwards yields an ascending list without duplicates, so the result can be
  // compared with Range directly.
  for (int bank = 0; bank < kBanks; ++bank) {
    if (!Catalogue().ToneName(program, bank, map).empty()) banks.push_back(bank);
  }
  return banks;
}

// The programs of one bank and map that hold a name.
std::vector<int> NamedPrograms(int bank, int map) {
  std::vector<int> programs;
  for (int program = 1; program <= kPrograms; ++program) {
    if (!Catalogue().ToneName(program, bank, map).empty()) programs.push_back(program);
  }
  return programs;
}

TEST(ToneCatalogue, BanksThatOnlySomeProgramsOrMapsFill) {
  // The SC-55 map alone has banks 126 and 127; 126 stops halfway.
  EXPECT_EQ(NamedPrograms(127, 1), Range(1, 128));
  // Program 64 is the last one named in bank 126; the cells of programs 64 and 65 are also checked
  // by name further down.
  EXPECT_EQ(NamedPrograms(126, 1), Range(1, 64));
  EXPECT_EQ(NamedPrograms(48, 3), std::vector<int>{17});
  EXPECT_EQ(NamedPrograms(48, 4), std::vector<int>{17});
  // The first argument is now a program, not a bank as in the lines above. Program 40 fills 43 of
  // the 49 banks that map 4 uses, so its row has gaps.
  EXPECT_EQ(NamedBanks(40, 4).size(), 43u);
  EXPECT_EQ(NamedBanks(128, 4), Range(0, 6));
  EXPECT_EQ(NamedBanks(128, 0), std::vector<int>{0});
}

// One lookup and its expected text. The order is program, bank, map, unlike ToneCell, which starts
// with the map; the fields are all int, so the compiler would not notice a mix-up.
struct Cell {
  int program;
  int bank;
  int map;
  std::string_view expected;
};

// GoogleTest finds this overload through the namespace of Cell and uses it in failure messages.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "program " << cell.program << ", bank " << cell.bank << ", map " << cell.map;
}

// Every Cell becomes a test of its own, so one wrong name does not hide the others.
class ToneNameTest : public ::testing::TestWithParam<Cell> {};

TEST_P(ToneNameTest, GivesTheCellsOwnText) {
  const Cell& cell = GetParam();
  EXPECT_EQ(Catalogue().ToneName(cell.program, cell.bank, cell.map), cell.expected);
}

// Program 1 at bank 8 shows why the map matters: nothing in map 0, "Piano 1w" in maps 1 to 3,
// "Upright Piano w" in map 4. The INT_MIN and INT_MAX cells demand that the range checks come
// before any index arithmetic, since a step such as program - 1 overflows at INT_MIN, which is
// undefined for signed numbers.
INSTANTIATE_TEST_SUITE_P(
    Cells, ToneNameTest,
    ::testing::Values(
        // Empty cells stay empty: no capital tone, no other map, no GM name instead.
        Cell{1, 0, 0, "Piano 1"}, Cell{1, 8, 0, ""}, Cell{1, 8, 1, "Piano 1w"},
        Cell{1, 8, 2, "Piano 1w"}, Cell{1, 8, 3, "Piano 1w"}, Cell{1, 8, 4, "Upright Piano w"},
        Cell{1, 1, 3, ""}, Cell{1, 1, 4, "UprightPiano"}, Cell{1, 127, 1, "Acou Piano 1"},
        Cell{1, 127, 4, ""}, Cell{64, 126, 1, "Orchest.Hit"}, Cell{65, 126, 1, ""},
        Cell{65, 127, 1, "Acou Bass 1"}, Cell{1, 48, 4, ""}, Cell{17, 48, 3, "5th Organ"},
        Cell{17, 48, 4, "5th Organ"}, Cell{17, 48, 2, ""},
        // Names letter for letter: apostrophes, ampersands, colons, a double space.
        Cell{5, 24, 1, "60's E.Piano"}, Cell{5, 24, 3, "Wurly"}, Cell{88, 0, 0, "Bass& Lead"},
        Cell{57, 4, 4, "Trumpet& Nz"}, Cell{99, 7, 2, "X'mas Bells"},
        Cell{99, 7, 3, "Christmas Bell"}, Cell{41, 0, 1, "Violin"}, Cell{41, 0, 2, "Violin:"},
        Cell{57, 2, 3, "Trumpet:"}, Cell{49, 0, 3, "Strings :"}, Cell{49, 0, 4, "Strings"},
        Cell{39, 32, 4, "Hit and Saw  Bass"},
        // The last program.
        Cell{128, 0, 0, "Gun Shot"}, Cell{128, 1, 0, ""}, Cell{128, 6, 4, "Explosion 2"},
        Cell{128, 7, 4, ""}, Cell{128, 127, 1, "Jugle Tune"},
        // Outside the table.
        Cell{0, 0, 0, ""}, Cell{129, 0, 0, ""}, Cell{-1, 0, 0, ""}, Cell{INT_MIN, 0, 0, ""},
        Cell{1, -1, 1, ""}, Cell{1, 128, 1, ""}, Cell{1, INT_MAX, 1, ""}, Cell{1, 0, -1, ""},
        Cell{1, 0, 5, ""}, Cell{INT_MAX, INT_MAX, INT_MAX, ""}));

TEST(ToneCatalogue, GeneralMidiMapHoldsTheGeneralMidiNames) {
  // Compared letter for letter with the catalogue, so a spelling such as "Read Organ" or "Fetless
  // Bass" has to change in both places or in neither. A name left out would not stop the compiler:
  // std::array fills the tail with empty views, and the comparison then fails from the gap
  // onwards.
  const std::array<std::string_view, kPrograms> names = {
    // 1-8
    "Piano 1", "Piano 2", "Piano 3", "Honky-tonk", "E.Piano 1", "E.Piano 2", "Harpsichord", "Clav.",
    // 9-16
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone",
    "Marimba", "Xylophone", "Tubular-bell", "Santur",
    // 17-24
    "Organ 1", "Organ 2", "Organ 3", "Church Organ 1",
    "Read Organ", "Accordion French", "Harmonica", "Bandoneon",
    // 25-32
    "Nylon-str.Gt.", "Steel Gt.", "Jazz Gt.", "Clean Gt.",
    "Muted Gt.", "Overdrive Gt.", "Dist.Gt.", "Gt.Harmonics",
    // 33-40
    "Acoustic Bass", "Fingered Bass", "Picked Bass", "Fetless Bass",
    "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    // 41-48
    "Violin", "Viola", "Cello", "Contrabass",
    "Tremolo String", "Pizzicato String", "Harp", "Timpani",
    // 49-56
    "Strings", "Slow Strings", "Syn.Strings 1", "Syn.Strings 2",
    "Choir Aahs", "Voice Oohs", "SynVox", "Orchestra Hit",
    // 57-64
    "Trumpet", "Trombone", "Tuba", "MutedTrumpet",
    "French Horns", "Brass 1", "Synth Brass 1", "Synth Brass 2",
    // 65-72
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax",
    "Oboe", "English Horn", "Bassoon", "Clarinet",
    // 73-80
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle Blow", "Shakuhachi", "Whistle", "Ocarina",
    // 81-88
    "Square Wave", "Saw Wave", "Syn.Calliope", "Chiffer Lead",
    "Charang", "Solo Vox", "5th Saw Wave", "Bass& Lead",
    // 89-96
    "Fantasia", "Warm Pad", "Polysynth", "Space Voice",
    "Bowed Glass", "Metal Pad", "Helo Pad", "Sweep Pad",
    // 97-104
    "Ice Rain", "Soundtrack", "Crystal", "Atmosphere",
    "Brightness", "Goblin", "Echo Drops", "Star Theme",
    // 105-112
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    // 113-120
    "Tinkle Bell", "Agogo", "Steel Drums", "WoodBlock",
    "Taiko", "Melo.Tom 1", "Synth Drum", "Reverse Cymbal",
    // 121-128
    "Gt.FretNoise", "Breath Noise", "Seashore", "Bird",
    "Telephone 1", "Helicopter", "Applause", "Gun Shot",
  };
  for (int program = 1; program <= kPrograms; ++program) {
    EXPECT_EQ(Catalogue().ToneName(program, 0, 0), names[program - 1]) << "program " << program;
  }
}

// Bank 0 is enough here. Once built, every program has a name there in every map, so an empty
// answer can come only from the missing build step and not from a gap in the listing.
TEST(ToneCatalogueBeforeBuilding, EveryCellIsEmpty) {
  const ToneCatalogue catalogue;
  for (int program = 1; program <= kPrograms; ++program) {
    for (int map = 0; map < kMaps; ++map) {
      EXPECT_EQ(catalogue.ToneName(program, 0, map), "") << "program " << program;
    }
  }
}

}  // namespace
}  // namespace tonewell
