/*
 * Checks the search over the tone catalogue in three steps: how names and queries are folded,
 * which names a query then finds, and in what order the hits come back. ToneSearch is built over
 * the shared catalogue, and Find takes the query and the current map and returns ToneCells. The
 * current map only decides the order; hits come from all five maps. The last test covers the map
 * names used to write and read such cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuiltCatalogue.h"
#include "catalogue/ToneSearch.h"

namespace tonewell {
namespace {

const ToneCatalogue& Catalogue() { return BuiltCatalogue(); }

// Turns hits into lines such as "SC-88  26-16  Mandolin", so that one comparison covers map,
// program, bank, name and order.
std::vector<std::string> Rows(const std::vector<ToneCell>& hits) {
  std::vector<std::string> rows;
  for (const ToneCell& cell : hits) rows.push_back(DescribeTone(cell, Catalogue()));
  return rows;
}

// found tells whether name must be among the hits. Other hits are ignored, so a row with false
// says only that this one name is missed.
struct MatchCase {
  const char* what;
  const char* query;
  const char* name;
  bool found;
};

// Each query against one name of the catalogue, on its own map.
const MatchCase kMatchCases[] = {
    {"letter case", "MANDOLIN", "Mandolin", true},
    {"dot dropped from the name", "epiano", "E.Piano 1", true},
    {"dot and space dropped from the query", "e. piano1", "E.Piano 1", true},
    {"full-width letters", "ｅｐｉａｎｏ", "E.Piano 1", true},
    {"full-width capitals and dot", "Ｅ．ＰＩＡＮＯ", "E.Piano 1", true},
    {"ideographic space", "piano　1", "Piano 1", true},
    {"hyphen dropped", "honkytonk", "Honky-tonk", true},
    {"hyphen in the query only", "Europ-ian", "Europian Pf", true},
    {"full-width hyphen and digits", "ＭＣ－５００", "MC-500 Beep", true},
    {"apostrophe is kept", "60s", "60's E.Piano", false},
    {"apostrophe matched", "60'S", "60's E.Piano", true},
    {"ampersand", "bass&", "Bass& Lead", true},
    {"two spaces in the name", "hitandsaw", "Hit and Saw  Bass", true},
    {"digits", "808", "808 Tom", true},
    {"a part inside the name", "dolinTr", "MandolinTrem", true},
    {"no hit", "mandolinx", "Mandolin", false},
};

TEST(ToneSearchMatching, EachQueryFindsOrMissesItsName) {
  const ToneSearch search(Catalogue());
  for (const MatchCase& c : kMatchCases) {
    bool found = false;
    // Hits of any map count, since only the name is compared; map 4 merely comes first.
    for (const ToneCell& cell : search.Find(c.query, 4)) {
      found = found || Catalogue().ToneName(cell.program, cell.bank, cell.map) == c.name;
    }
    EXPECT_EQ(found, c.found) << c.what << ": \"" << c.query << "\" and \"" << c.name << "\"";
  }
}

// Case, full-width forms and separators vanish in folding, while apostrophes and ampersands do
// not, as the match cases above rely on.
TEST(ToneSearchMatching, FoldingTable) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"E.Piano 1", "epiano1"},
      {"ｓｃ", "sc"},
      {"Ｓｔｅｅｌ－ｓｔｒ．Ｇｔ．", "steelstrgt"},
      {"a\u2013b\u2212c\u30FBd\u00B7e", "abcde"},  // dashes, minus, middle dots
      {"  . - ", ""},
      {"ピアノ", "ピアノ"},       // other scripts stay as they are
      {"\xFF\xC3(", "\xFF\xC3("},  // bytes that are no UTF-8 are compared as bytes
  };
  for (const auto& c : cases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

// These queries fold to an empty text, which is contained in every name. Without a rule of its
// own, such a query would list the entire catalogue.
TEST(ToneSearchMatching, AQueryOfNothingButSeparatorsFindsNothing) {
  const ToneSearch search(Catalogue());
  for (const char* query : {"", " ", "．", "- . -", "　"}) {
    EXPECT_TRUE(search.Find(query, 4).empty()) << '"' << query << '"';
  }
}

TEST(ToneSearchOrder, CurrentMapFirstThenTheRadioButtonOrderEachByProgramThenBank) {
  const ToneSearch search(Catalogue());
  // With map 2 current the maps come as 2, 4, 3, 1, 0: the current one is moved to the front and
  // the rest keep descending order. Map 0 has no mandolin and so adds no row.
  EXPECT_EQ(Rows(search.Find("mandolin", 2)),
            (std::vector<std::string>{
                "SC-88  26-16  Mandolin", "SC-8850  26-16  Mandolin", "SC-8850  26-17  Mandolin 2",
                "SC-8850  26-18  MandolinTrem", "SC-88Pro  26-16  Mandolin",
                "SC-88Pro  26-17  Mandolin 2", "SC-88Pro  26-18  MandolinTrem",
                "SC-55  26-16  Mandolin"}));
  // By program first: "Piano 1" at program 1 comes before the bank-126 copy at program 5.
  const std::vector<std::string> gm = Rows(search.Find("Piano 1", 1));
  // Guards the indexing below, which would be undefined on a shorter list.
  ASSERT_GE(gm.size(), 3u);
  EXPECT_EQ(gm[0], "SC-55  1-0  Piano 1");
  EXPECT_EQ(gm[1], "SC-55  1-8  Piano 1w");
  EXPECT_EQ(gm.back(), "GM  5-0  E.Piano 1");
}

TEST(ToneSearchOrder, EveryNamedCellOfAllFiveMapsIsSearched) {
  const ToneSearch search(Catalogue());
  // Every name holds a letter or a digit, so the one-character queries together reach all.
  std::vector<bool> hit(81920);
  for (const char* characters : {"abcdefghijklmnopqrstuvwxyz", "0123456789"}) {
    for (const char* c = characters; *c != 0; ++c) {
      for (const ToneCell& cell : search.Find(std::string(1, *c), 0)) {
        // Gives each cell its own slot: 5 maps per bank and 128 * 5 = 640 cells per program, 81920
        // in all. Program 1, bank 8, map 4 lands on 0 + 40 + 4 = 44. A cell found by several
        // letters sets the same slot again and is counted once.
        hit[static_cast<std::size_t>((cell.program - 1) * 640 + cell.bank * 5 + cell.map)] = true;
      }
    }
  }
  // The same total that the catalogue test counts cell by cell.
  EXPECT_EQ(std::count(hit.begin(), hit.end(), true), 2988);
}

// Letter case is ignored but spacing is not: "SC-88 Pro" names no map, although "sc-88pro" gives
// 3.
TEST(ToneCellNames, MapNamesReadBackInAnyCase) {
  for (int map = 0; map < 5; ++map) EXPECT_EQ(MapOfName(MapName(map)), map);
  EXPECT_EQ(MapOfName("sc-88pro"), 3);
  EXPECT_EQ(MapOfName("SC-88 Pro"), std::nullopt);
  EXPECT_EQ(MapOfName(""), std::nullopt);
}

}  // namespace
}  // namespace tonewell
