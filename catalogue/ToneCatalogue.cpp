#include "catalogue/ToneCatalogue.h"

namespace tonewell {

void ToneCatalogue::BuildToneCatalogue() {}

std::string_view ToneCatalogue::ToneName(int, int, int) const { return {}; }

}  // namespace tonewell
