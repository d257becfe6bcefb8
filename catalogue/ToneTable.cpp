/*
 * Names are reached in two steps, from a cell to a name number and from there to a slice of one
 * shared text. A caller that builds the table adds a name once and stores the returned number in
 * every cell that carries it.
 */
#include "catalogue/ToneTable.h"

namespace tonewell {

ToneTable::ToneTable() : nameStarts_{0, 0} {}

std::string_view ToneTable::Name(int program, int bank, int map) const {
  // Unsigned arithmetic turns every negative argument into an out-of-range one, without
  // overflowing at the lowest int.
  if (static_cast<unsigned>(program) - 1u >= unsigned{kPrograms} ||
      static_cast<unsigned>(bank) >= unsigned{kBanks} ||
      static_cast<unsigned>(map) >= unsigned{kMaps} || cells_.empty()) {
    return {};
  }
  const std::uint16_t name = cells_[static_cast<std::size_t>(CellIndex(program, bank, map))];
  const std::uint32_t start = nameStarts_[name];
  // The view points into pool_, so an AddName that makes the pool grow leaves it dangling.
  return {pool_.data() + start, nameStarts_[name + 1u] - start};
}

bool ToneTable::IsNamed(int program, int bank, int map) const {
  return !cells_.empty() && cells_[static_cast<std::size_t>(CellIndex(program, bank, map))] != 0;
}

std::uint16_t ToneTable::AddName(std::string_view name) {
  pool_.append(name);
  nameStarts_.push_back(static_cast<std::uint32_t>(pool_.size()));
  // The first name added, "Piano 1", makes the starts 0, 0, 7 and gets number 3 - 2 = 1.
  return static_cast<std::uint16_t>(nameStarts_.size() - 2);
}

void ToneTable::SetCell(int program, int bank, int map, std::uint16_t name) {
  if (cells_.empty()) cells_.assign(kCells, 0);
  cells_[static_cast<std::size_t>(CellIndex(program, bank, map))] = name;
}

}  // namespace tonewell
