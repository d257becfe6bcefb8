#include "catalogue/ToneCatalogue.h"

#include <variant>

#include "catalogue/DrumNotes.h"
#include "catalogue/DrumSetListingText.h"
#include "catalogue/ToneListing.h"
#include "catalogue/ToneListingText.h"

namespace tonewell {

void ToneCatalogue::BuildToneCatalogue() {
  // The build refuses a listing that does not parse, so the compiled-in ones always do.
  table_ = std::get<ToneTable>(ParseToneListing(ToneListingText()));
  drumSets_ = std::get<ToneTable>(ParseDrumSetListing(DrumSetListingText()));
}

std::string_view ToneCatalogue::ToneName(int program, int bank, int map) const {
  return table_.Name(program, bank, map);
}

std::string_view ToneCatalogue::DrumSetName(int program, int map) const {
  return drumSets_.Name(program, 0, map);
}

std::string_view ToneCatalogue::DrumNoteName(int note) const {
  return tonewell::DrumNoteName(note);
}

}  // namespace tonewell
