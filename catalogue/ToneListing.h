#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "catalogue/ToneTable.h"

namespace tonewell {

// Where and why a listing cannot be read; line and column count from 1.
struct ToneListingError {
  int line = 0;
  int column = 0;
  std::string message;

  bool operator==(const ToneListingError&) const = default;
};

using ToneListingResult = std::variant<ToneTable, ToneListingError>;

// Reads the tone listing: one line per program, 1 to 128 in order, blank lines allowed between
// them, for example
//   - 1: 0 "Piano 1" 01234; 8 "Piano 1w" 123, "Upright Piano w" 4; 127 "Acou Piano 1" 1
// Each bank entry (banks ascending, separated by "; ") holds one or more groups (separated by
// ", "): a quoted name and the digits, ascending, of the maps that carry it there. Every
// deviation is an error at its first offending character, so a damaged listing never yields a
// table with a cell silently missing or changed.
ToneListingResult ParseToneListing(std::string_view text);

// Reads the drum set listing: a line for each program that names a set in some map, programs
// ascending, for example
//   - 128: "CM-64/CM-32L" 1, "CM-64/32L" 234
// Each group (separated by ", ") is a quoted name and the digits of the maps whose set of that
// program it names. The names stand at bank 0 of the table; faults are reported as for the
// tone listing.
ToneListingResult ParseDrumSetListing(std::string_view text);

}  // namespace tonewell
