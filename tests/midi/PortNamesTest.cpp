// How the device list names the system's ports, and which of them are Tonewell's own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "midi/PortNames.h"

namespace tonewell::testing {
namespace {

// The tail is cut when it is a space, digits, a colon and digits. "Synth 12:" has nothing after
// the colon and "Synth 1a:0" has a letter before it, so both stay whole.
TEST(PortNames, AlsaClientAndPortNumbersAreDropped) {
  const std::pair<const char*, const char*> cases[] = {
      {"Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
      {"SC-8850:SC-8850 Part A 24:1", "SC-8850:SC-8850 Part A"},
      {"USB MIDI 128:10", "USB MIDI"},
      {"NoNumbers", "NoNumbers"},
      {"Synth 12:", "Synth 12:"},
      {"Synth 1a:0", "Synth 1a:0"},
      {"Synth:Out 3", "Synth:Out 3"},
  };
  for (const auto& [raw, stable] : cases) EXPECT_EQ(StableAlsaName(raw), stable) << raw;
}

// A number that another given name already uses is skipped, even if that name comes later: in A,
// A, A (2) the second A becomes A (3).
TEST(PortNames, EqualNamesAreNumberedInOrder) {
  using Names = std::vector<std::string>;
  const std::pair<Names, Names> cases[] = {
      {{"A", "B", "A", "A"}, {"A", "B", "A (2)", "A (3)"}},
      {{"A", "A", "A (2)"}, {"A", "A (3)", "A (2)"}},
      {{"A", "B"}, {"A", "B"}},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(NumberEqualNames(given), shown);
}

// The client is the part before the colon, so a bare "Tonewell" does not match. A dash and digits
// may follow the client name; letters after the dash rule it out.
TEST(PortNames, TonewellsOwnPortsAreKnownByTheirClient) {
  const std::pair<const char*, bool> cases[] = {
      {"Tonewell:Tonewell", true},     {"Tonewell-01:input", true},
      {"Tonewell-2:input", true},      {"Tonewell watch:x", false},
      {"Tonewell MIDI:out", true},     {"Tonewell MIDI-01:out 2", true},
      {"Tonewell MIDIs:out", false},
      {"Tonewellish:out", false},      {"Tonewell-ab:out", false},
      {"TonewellKeys:out", false},     {"system:midi_capture_1", false},
      {"Tonewell", false},
  };
  for (const auto& [name, own] : cases) EXPECT_EQ(IsTonewellPort(name), own) << name;
}

}  // namespace
}  // namespace tonewell::testing
