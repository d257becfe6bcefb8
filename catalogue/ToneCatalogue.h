#pragma once

#include <string_view>

#include "catalogue/ToneTable.h"
#include "midi/ToneNames.h"

namespace tonewell {

// The name of every tone of the five maps, by program (1-128), bank (0-127) and map (0-4), and
// of every drum set the maps' charts list, by program and map.
class ToneCatalogue final : public ToneNames {
 public:
  // Fills every named cell; called once at start-up.
  void BuildToneCatalogue();
  // The cell's name, or the empty text for an empty cell or arguments outside the table.
  std::string_view ToneName(int program, int bank, int map) const override;
  // The drum set that program change `program` selects on a map's rhythm part, or the empty
  // text where the listing names none.
  std::string_view DrumSetName(int program, int map) const override;
  // The GS standard chart's instrument on the key, for every set (DrumNotes.h).
  std::string_view DrumNoteName(int note) const override;

 private:
  ToneTable table_;
  // The sets' names stand at bank 0.
  ToneTable drumSets_;
};

}  // namespace tonewell
