/*
 * Feeds listing text to ParseToneListing and ParseDrumSetListing and looks at which side of the
 * returned variant comes back: a ToneTable or a ToneListingError with line, column and message.
 * Complete listings, including the two compiled in, must give a table. The malformed ones are rows
 * of a parameterized test that demands the exact error, position included. The last test generates
 * a listing too rich in names and works out the expected position while writing it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/DrumSetListingText.h"
#include "catalogue/ToneListing.h"
#include "catalogue/ToneListingText.h"

namespace tonewell {
namespace {

// The shortest complete listing: one name per program, in every map at bank 0.
std::string OneNamePerProgram() {
  std::string text;
  for (int program = 1; program <= ToneTable::kPrograms; ++program) {
    // For program 1 this appends - 1: 0 "Tone 1" 01234, which is the program, a bank, the quoted
    // name and the digits of the maps that carry it.
    text += "- " + std::to_string(program) + ": 0 \"Tone " + std::to_string(program) + "\" 01234\n";
  }
  return text;
}

TEST(ToneListing, CompiledInListingsReadWithoutFault) {
  for (const ToneListingResult& result :
       {ParseToneListing(ToneListingText()), ParseDrumSetListing(DrumSetListingText())}) {
    // get_if gives null when the result holds a table. ADD_FAILURE does not end the test, so a
    // fault in the first listing still lets the second be checked.
    if (const auto* error = std::get_if<ToneListingError>(&result)) {
      ADD_FAILURE() << "line " << error->line << ", column " << error->column << ": "
                    << error->message;
    }
  }
}

TEST(ToneListing, ReadsBlankLinesAndALastLineWithoutLineEnd) {
  std::string text = OneNamePerProgram();
  // The text now starts with an empty line, and the next statement drops the final line end.
  // Neither may cost a program, hence the look at programs 1 and 128.
  text.insert(0, "\n");
  text.pop_back();
  const ToneListingResult result = ParseToneListing(text);
  ASSERT_TRUE(std::holds_alternative<ToneTable>(result));
  const auto& table = std::get<ToneTable>(result);
  EXPECT_EQ(table.Name(1, 0, 0), "Tone 1");
  EXPECT_EQ(table.Name(128, 0, 4), "Tone 128");
  // The digits 01234 name maps, not banks, so bank 1 stays empty.
  EXPECT_EQ(table.Name(128, 1, 4), "");
}

// A faulty text and the one error it must give. Rows with three values leave parse at its default,
// the tone reader; drum set rows name the other reader as the fourth value.
struct Malformed {
  std::string_view description;
  std::string_view text;
  // Line and column both count from 1. In - 1: 0 "Piano 1" 01235 the opening quote is column 8 and
  // the digit 5 is column 22, where that fault is reported.
  ToneListingError error;
  // The drum set listing is read by the same reader, and faults the same way.
  ToneListingResult (*parse)(std::string_view) = &ParseToneListing;
};

void PrintTo(const Malformed& fault, std::ostream* out) { *out << fault.description; }

// GoogleTest accepts only letters, digits and underscores in a test name, and names must differ
// within one instantiation. Descriptions may therefore hold only letters, digits and spaces:
// "program 0" becomes "program_0".
std::string CaseName(const ::testing::TestParamInfo<Malformed>& fault) {
  std::string name;
  for (const char c : fault.param.description) name += c == ' ' ? '_' : c;
  return name;
}

class MalformedListing : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedListing, IsRejectedAtItsFirstFault) {
  const ToneListingResult result = GetParam().parse(GetParam().text);
  // Has to be an ASSERT: if the parser returned a table, std::get on the next line would throw.
  ASSERT_TRUE(std::holds_alternative<ToneListingError>(result));
  EXPECT_EQ(std::get<ToneListingError>(result), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedListing,
    ::testing::Values(
        Malformed{"unterminated name", "- 1: 0 \"Piano 1 01234",
                  {1, 8, "unterminated name"}},
        Malformed{"name ends at the line end", "- 1: 0 \"Piano 1\n\" 0",
                  {1, 8, "unterminated name"}},
        Malformed{"unknown map digit", "- 1: 0 \"Piano 1\" 01235",
                  {1, 22, "unknown map digit '5' (maps are 0-4)"}},
        Malformed{"map digit in two groups", "- 1: 0 \"A\" 01, \"B\" 1",
                  {1, 20, "cell given twice: program 1, bank 0, map 1"}},
        Malformed{"map digit twice in a group", "- 1: 0 \"A\" 011",
                  {1, 14, "cell given twice: program 1, bank 0, map 1"}},
        Malformed{"map digits descending", "- 1: 0 \"A\" 10", {1, 13, "map digits must ascend"}},
        Malformed{"map digits missing", "- 1: 0 \"A\" ; 1 \"B\" 1",
                  {1, 12, "expected map digits"}},
        Malformed{"bank out of range", "- 1: 0 \"A\" 0; 128 \"B\" 1",
                  {1, 15, "bank 128 out of range 0-127"}},
        Malformed{"bank far out of range", "- 1: 123456789012 \"A\" 0",
                  {1, 6, "bank 123456789012 out of range 0-127"}},
        Malformed{"bank given twice", "- 1: 0 \"A\" 0; 0 \"B\" 1", {1, 15, "bank 0 given twice"}},
        Malformed{"banks descending", "- 1: 8 \"A\" 1; 2 \"B\" 1",
                  {1, 15, "bank 2 after bank 8: banks must ascend"}},
        Malformed{"bank number missing", "- 1: \"A\" 0", {1, 6, "expected a bank number"}},
        Malformed{"program 0", "- 0: 0 \"A\" 0", {1, 3, "program 0 out of range 1-128"}},
        Malformed{"program 129", "- 129: 0 \"A\" 0", {1, 3, "program 129 out of range 1-128"}},
        Malformed{"program missing", "- 1: 0 \"A\" 0\n\n- 3: 0 \"C\" 0",
                  {3, 3, "program 2 missing before program 3"}},
        Malformed{"program given twice", "- 1: 0 \"A\" 0\n- 1: 1 \"B\" 1",
                  {2, 3, "program 1 given twice"}},
        Malformed{"programs descending", "- 1: 0 \"A\" 0\n- 2: 0 \"B\" 0\n- 1: 1 \"C\" 1",
                  {3, 3, "program 1 after program 2: programs must ascend"}},
        Malformed{"listing stops early", "- 1: 0 \"A\" 0\n",
                  {2, 1, "the listing ends before program 2"}},
        Malformed{"listing stops early without line end", "- 1: 0 \"A\" 0",
                  {1, 13, "the listing ends before program 2"}},
        Malformed{"empty listing", "", {1, 1, "the listing ends before program 1"}},
        Malformed{"empty name", "- 1: 0 \"\" 0", {1, 8, "empty name"}},
        Malformed{"separator inside a name", "- 1: 0 \"Pi;ano\" 0",
                  {1, 11, "';' is not allowed in a name"}},
        Malformed{"tab inside a name", "- 1: 0 \"Pi\tano\" 0",
                  {1, 11, "byte 0x09 is not allowed in a name"}},
        Malformed{"typographic quote", "- 1: 0 \"Piano\xE2\x80\x9D 0",
                  {1, 8, "unterminated name"}},
        Malformed{"line without list mark", "1: 0 \"A\" 0", {1, 1, "expected \"- \""}},
        Malformed{"no space after the colon", "- 1:0 \"A\" 0", {1, 4, "expected \": \""}},
        Malformed{"no space before the name", "- 1: 0\"A\" 0", {1, 7, "expected \" \""}},
        Malformed{"no space before the digits", "- 1: 0 \"A\"0", {1, 11, "expected \" \""}},
        Malformed{"trailing space", "- 1: 0 \"A\" 0 ",
                  {1, 13, "expected \", \", \"; \" or the end of the line"}},
        Malformed{"carriage return", "- 1: 0 \"A\" 0\r\n",
                  {1, 13, "expected \", \", \"; \" or the end of the line"}},
        Malformed{"banks without separator", "- 1: 0 \"A\" 0 8 \"B\" 1",
                  {1, 13, "expected \", \", \"; \" or the end of the line"}},
        Malformed{"group without comma", "- 1: 0 \"A\" 0 \"B\" 1",
                  {1, 13, "expected \", \", \"; \" or the end of the line"}}),
    CaseName);

// Short name for the fourth value of the rows below, which sends them to the drum set reader.
constexpr auto kDrumSets = &ParseDrumSetListing;

// Drum set lines have no bank, so the name follows the colon directly and cell messages mention
// only program and map. Programs may be skipped: a listing that starts at program 9 is faulted for
// its second line, not for the missing programs 1 to 8.
INSTANTIATE_TEST_SUITE_P(
    DrumSetFaults, MalformedListing,
    ::testing::Values(
        Malformed{"a bank number", "- 1: 0 \"A\" 0", {1, 6, "expected \"\"\""}, kDrumSets},
        Malformed{"two sets of one map", "- 9: \"A\" 12, \"B\" 2",
                  {1, 18, "cell given twice: program 9, map 2"}, kDrumSets},
        Malformed{"program given twice", "- 9: \"A\" 1\n- 9: \"B\" 2",
                  {2, 3, "program 9 given twice"}, kDrumSets},
        Malformed{"programs descending", "- 9: \"A\" 1\n- 2: \"B\" 1",
                  {2, 3, "program 2 after program 9: programs must ascend"}, kDrumSets},
        Malformed{"program 129", "- 129: \"A\" 1", {1, 3, "program 129 out of range 1-128"},
                  kDrumSets},
        Malformed{"unknown map digit", "- 1: \"A\" 5",
                  {1, 10, "unknown map digit '5' (maps are 0-4)"}, kDrumSets},
        Malformed{"banks separated", "- 1: \"A\" 1; \"B\" 2",
                  {1, 11, "expected \", \", \"; \" or the end of the line"}, kDrumSets},
        Malformed{"tab inside a name", "- 1: \"T\tR\" 1",
                  {1, 8, "byte 0x09 is not allowed in a name"}, kDrumSets}),
    CaseName);

// Each cell stores a 16-bit name number, so a listing with more different names must be refused
// rather than wrap around to other names.
TEST(ToneListing, RefusesMoreDifferentNamesThanACellCanNumber) {
  std::string text;
  int names = 0;
  ToneListingError expected;
  // Every cell gets a name of its own. That makes 128 * 128 * 5 = 81920 names, enough to pass the
  // limit well before the end.
  for (int program = 1; program <= ToneTable::kPrograms; ++program) {
    std::string line = "- " + std::to_string(program) + ":";
    for (int bank = 0; bank < ToneTable::kBanks; ++bank) {
      // Banks are parted by "; " and the names within a bank by ", ", so the text is well formed
      // and the number of names is its only fault.
      line += (bank == 0 ? " " : "; ") + std::to_string(bank);
      for (int map = 0; map < ToneTable::kMaps; ++map) {
        line += map == 0 ? " " : ", ";
        // Taken before the name is appended, so line.size() + 1 is the column of its opening
        // quote. The program serves as line number because each program fills exactly one line.
        // With 640 names per program, name 65536 falls on program 103, bank 51, map 0.
        if (++names == ToneTable::kMaxNames + 1) {
          expected = {program, static_cast<int>(line.size()) + 1,
                      "more than 65535 different names"};
        }
        line += "\"N" + std::to_string(names) + "\" " + std::to_string(map);
      }
    }
    text += line + "\n";
  }
  const ToneListingResult result = ParseToneListing(text);
  ASSERT_TRUE(std::holds_alternative<ToneListingError>(result));
  EXPECT_EQ(std::get<ToneListingError>(result), expected);
}

}  // namespace
}  // namespace tonewell
