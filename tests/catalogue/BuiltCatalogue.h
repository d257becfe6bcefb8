#pragma once

#include "catalogue/ToneCatalogue.h"

namespace tonewell {

// The catalogue is read only, so every test reads the one built here.
inline const ToneCatalogue& BuiltCatalogue() {
  static const ToneCatalogue catalogue = [] {
    ToneCatalogue built;
    built.BuildToneCatalogue();
    return built;
  }();
  return catalogue;
}

}  // namespace tonewell
