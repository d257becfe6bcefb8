#pragma once

#include <string_view>

#include "catalogue/ToneTable.h"
#include "midi/ToneNames.h"

namespace tonewell {

// The name of every tone of the five maps, by program (1-128), bank (0-127) and map (0-4).
class ToneCatalogue final : public ToneNames {
 public:
  // Fills every named cell; called once at start-up.
  void BuildToneCatalogue();
  // The cell's name, or the empty text for an empty cell or arguments outside the table.
  std::string_view ToneName(int program, int bank, int map) const override;

 private:
  ToneTable table_;
};

}  // namespace tonewell
