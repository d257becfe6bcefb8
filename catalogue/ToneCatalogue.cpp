#include "catalogue/ToneCatalogue.h"

#include <variant>

#include "catalogue/ToneListing.h"
#include "catalogue/ToneListingText.h"

namespace tonewell {

void ToneCatalogue::BuildToneCatalogue() {
  // The build refuses a listing that does not parse, so the compiled-in one always does.
  table_ = std::get<ToneTable>(ParseToneListing(ToneListingText()));
}

std::string_view ToneCatalogue::ToneName(int program, int bank, int map) const {
  return table_.Name(program, bank, map);
}

}  // namespace tonewell
