/*
 * Turns map numbers into short names and back, and builds the one-line description of a tone. Both
 * directions use the same array, whose index is the map number, so reordering it would change
 * which map a stored name means.
 */
#include "catalogue/ToneCell.h"

#include <algorithm>

namespace tonewell {
namespace {

constexpr std::array<std::string_view, 5> kMapNames = {"GM", "SC-55", "SC-88", "SC-88Pro",
                                                       "SC-8850"};

// Changes ASCII letters only, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view MapName(int map) {
  return map >= 0 && map < static_cast<int>(kMapNames.size())
             ? kMapNames[static_cast<std::size_t>(map)]
             : std::string_view();
}

std::optional<int> MapOfName(std::string_view name) {
  for (std::size_t map = 0; map < kMapNames.size(); ++map) {
    const std::string_view known = kMapNames[map];
    // The sizes must be compared first, as std::equal reads as many characters from name as known
    // has. This also keeps "SC-88" from matching "SC-88Pro".
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(),
                   [](char a, char b) { return Lower(a) == Lower(b); })) {
      return static_cast<int>(map);
    }
  }
  return std::nullopt;
}

std::string DescribeTone(const ToneCell& cell, const ToneCatalogue& catalogue) {
  std::string text(MapName(cell.map));
  text += "  " + std::to_string(cell.program) + "-" + std::to_string(cell.bank) + "  ";
  text += catalogue.ToneName(cell.program, cell.bank, cell.map);
  return text;
}

}  // namespace tonewell
