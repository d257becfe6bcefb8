#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ToneCatalogue.h"

namespace tonewell {

// One place of the catalogue, as the module addresses a tone.
struct ToneCell {
  int map = 0;      // 0 GM ... 4 SC-8850, sent as bank select LSB
  int program = 1;  // 1 to 128
  int bank = 0;     // 0 to 127
  friend bool operator==(const ToneCell&, const ToneCell&) = default;
};

// The maps as the map radio buttons stand, from the newest down to GM.
inline constexpr std::array<int, 5> kMapsInButtonOrder = {4, 3, 2, 1, 0};

// The short name of a map: "GM", "SC-55", "SC-88", "SC-88Pro", "SC-8850".
std::string_view MapName(int map);
// The map of a short name, in any letter case.
std::optional<int> MapOfName(std::string_view name);

// "SC-88Pro  26-16  Mandolin": map, program-bank and the cell's name.
std::string DescribeTone(const ToneCell& cell, const ToneCatalogue& catalogue);

}  // namespace tonewell
