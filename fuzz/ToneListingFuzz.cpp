// The tone-listing and drum-set-listing readers on any text: an error points at a place inside
// the text, and a listing they accept names no cell with a name the text does not hold in quotes.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "Property.h"
#include "catalogue/ToneListing.h"

namespace {

using tonewell::ToneTable;
using tonewell::fuzzing::Require;

// Walks to the start of the reported line by counting line breaks, with lines and columns both
// counted from 1. A line number of 0 or less skips the walk and is caught by the last check.
void CheckPlace(std::string_view text, const tonewell::ToneListingError& error) {
  Require(!error.message.empty(), "an error without a message");
  std::size_t start = 0;
  for (int line = 1; line < error.line; ++line) {
    const std::size_t newline = text.find('\n', start);
    Require(newline != std::string_view::npos,
            "error on line " + std::to_string(error.line) + " of a shorter text");
    start = newline + 1;
  }
  const std::size_t length = std::min(text.find('\n', start), text.size()) - start;
  Require(error.line >= 1 && error.column >= 1 &&
              static_cast<std::size_t>(error.column) <= length + 1,
          "error at line " + std::to_string(error.line) + ", column " +
              std::to_string(error.column) + " outside its line: " + error.message);
}

// Goes through every cell of the table, with programs counted from 1 but banks and maps from 0.
void CheckNames(std::string_view text, const ToneTable& table) {
  std::set<std::string_view> checked;
  for (int program = 1; program <= ToneTable::kPrograms; ++program) {
    for (int bank = 0; bank < ToneTable::kBanks; ++bank) {
      for (int map = 0; map < ToneTable::kMaps; ++map) {
        const std::string_view name = table.Name(program, bank, map);
        // An empty name is not looked up, and a name shared by several cells is searched for once,
        // which spares repeated scans of the text.
        if (name.empty() || !checked.insert(name).second) continue;
        // The quotes are part of the search, so a name cut short fails: "Piano" is not found in a
        // text that only holds "Piano 1" in quotes.
        Require(text.find("\"" + std::string(name) + "\"") != std::string_view::npos,
                "a cell named \"" + std::string(name) + "\", which the text does not hold");
      }
    }
  }
}

// The same check serves both readers, since each gives either an error with its place or a filled
// table.
void Check(std::string_view text, const tonewell::ToneListingResult& result) {
  if (const auto* error = std::get_if<tonewell::ToneListingError>(&result)) {
    CheckPlace(text, *error);
  } else {
    CheckNames(text, std::get<ToneTable>(result));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The size is passed along because the input has no terminating zero and may hold zero bytes
  // itself.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, tonewell::ParseToneListing(text));
  Check(text, tonewell::ParseDrumSetListing(text));
  return 0;
}
