#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tonewell {

// The name of every cell of the five maps: 128 programs (1-128) x 128 banks (0-127) x 5 maps
// (0-4), the map varying fastest. Most cells are empty and most names stand in several cells, so
// each cell holds only the number of its name, and each different name is kept once in a pool.
class ToneTable {
 public:
  static constexpr int kPrograms = 128;
  static constexpr int kBanks = 128;
  static constexpr int kMaps = 5;
  static constexpr int kCells = kPrograms * kBanks * kMaps;
  // Name number 0 is the empty text, so at most this many different names fit a cell.
  static constexpr int kMaxNames = UINT16_MAX;

  // Every cell empty; the cells take memory only once one is named.
  ToneTable();

  // The cell's name; the empty text for an empty cell or arguments outside the table.
  std::string_view Name(int program, int bank, int map) const;

  // Building, for the listing's reader; arguments must lie inside the table.
  bool IsNamed(int program, int bank, int map) const;
  // Stores a new different name and returns its number; the caller keeps names unique and
  // below kMaxNames.
  std::uint16_t AddName(std::string_view name);
  void SetCell(int program, int bank, int map, std::uint16_t name);

 private:
  static int CellIndex(int program, int bank, int map) {
    return ((program - 1) * kBanks + bank) * kMaps + map;
  }

  // Empty until the first cell is named, then kCells entries.
  std::vector<std::uint16_t> cells_;
  // Name n is pool_[nameStarts_[n], nameStarts_[n + 1]); name 0 is the empty text.
  std::string pool_;
  std::vector<std::uint32_t> nameStarts_;
};

}  // namespace tonewell
