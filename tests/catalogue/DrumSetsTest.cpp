/*
 * Checks the names of drum sets and drum notes. One test parses a small listing written in place;
 * the others ask the shared built catalogue for a set by program and map, or look up note names
 * directly. A name that does not exist comes back as an empty string, and the tests use that to
 * check what must be absent as well as what must be there.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "BuiltCatalogue.h"
#include "catalogue/DrumNotes.h"
#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneListing.h"

namespace tonewell {
namespace {

TEST(DrumSetListing, ReadsOnlyTheProgramsItNames) {
  // The digits after a name are single map numbers: 1234 gives the name to maps 1, 2, 3 and 4, and
  // 14 means maps 1 and 4, which is why program 128 has no name in map 3.
  const ToneListingResult result =
      ParseDrumSetListing("\n- 1: \"Std\" 0, \"STD\" 1234\n- 26: \"808\" 1\n\n- 128: \"CM\" 14");
  ASSERT_TRUE(std::holds_alternative<ToneTable>(result));
  const auto& table = std::get<ToneTable>(result);
  EXPECT_EQ(table.Name(1, 0, 0), "Std");
  EXPECT_EQ(table.Name(1, 0, 3), "STD");
  EXPECT_EQ(table.Name(26, 0, 1), "808");
  EXPECT_EQ(table.Name(26, 0, 2), "");
  EXPECT_EQ(table.Name(2, 0, 1), "");
  EXPECT_EQ(table.Name(128, 0, 4), "CM");
  EXPECT_EQ(table.Name(128, 0, 3), "");
  EXPECT_TRUE(std::holds_alternative<ToneTable>(ParseDrumSetListing("")));
}

class DrumSetNames : public ::testing::Test {
 protected:
  const ToneCatalogue& catalogue_ = BuiltCatalogue();
};

TEST_F(DrumSetNames, GeneralMidiHasTheStandardSetAlone) {
  EXPECT_EQ(catalogue_.DrumSetName(1, 0), "Standard");
  for (int program = 2; program <= 128; ++program) {
    EXPECT_EQ(catalogue_.DrumSetName(program, 0), "") << "program " << program;
  }
}

TEST_F(DrumSetNames, TheSc55MapHasItsTenSets) {
  const std::pair<int, std::string_view> sets[] = {
      {1, "STANDARD"}, {9, "ROOM"},  {17, "POWER"},      {25, "ELECTRONIC"}, {26, "TR-808"},
      {33, "JAZZ"},    {41, "BRUSH"}, {49, "ORCHESTRA"}, {57, "SFX"},        {128, "CM-64/CM-32L"}};
  int named = 0;
  for (int program = 1; program <= 128; ++program) {
    named += catalogue_.DrumSetName(program, 1).empty() ? 0 : 1;
  }
  // The count and the list work together: with exactly ten names in the map and the ten below all
  // found, no other program can have one.
  EXPECT_EQ(named, 10);
  for (const auto& [program, name] : sets) {
    EXPECT_EQ(catalogue_.DrumSetName(program, 1), name) << "program " << program;
  }
}

TEST_F(DrumSetNames, LaterMapsNameTheirOwnSets) {
  EXPECT_EQ(catalogue_.DrumSetName(1, 4), "STANDARD 1");
  EXPECT_EQ(catalogue_.DrumSetName(26, 2), "TR-808");
  EXPECT_EQ(catalogue_.DrumSetName(51, 3), "KICK & SNARE");
  EXPECT_EQ(catalogue_.DrumSetName(31, 3), "TR-909");
  // Program 31 is named in map 3 but not in map 2: a map without the set gives an empty name and
  // borrows none from another map.
  EXPECT_EQ(catalogue_.DrumSetName(31, 2), "");
  EXPECT_EQ(catalogue_.DrumSetName(128, 4), "CM-64/32L");
}

TEST(DrumNotes, NameTheStandardChartFrom27To87) {
  const std::pair<int, std::string_view> keys[] = {
      {26, ""},           {27, "High Q"},         {34, "Metronome Bell"}, {35, "Kick Drum 2"},
      {36, "Kick Drum 1"}, {38, "Snare Drum 1"},  {42, "Closed Hi-hat"},  {49, "Crash Cymbal 1"},
      {60, "High Bongo"}, {81, "Open Triangle"},  {82, "Shaker"},         {87, "Open Surdo"},
      {88, ""}};
  // The table takes in 26 and 88, the notes just outside the chart, which have no name.
  for (const auto& [note, name] : keys) EXPECT_EQ(DrumNoteName(note), name) << "note " << note;
  // Walks the whole range between the two constants, so a gap between the notes sampled above
  // would show.
  for (int note = kFirstDrumNote; note <= kLastDrumNote; ++note) {
    EXPECT_FALSE(DrumNoteName(note).empty()) << "note " << note;
  }
}

}  // namespace
}  // namespace tonewell
