#pragma once

#include <string>
#include <vector>

namespace tonewell {

// The soundfonts the built-in synthesizer loads, bottom first: the one named in the settings
// file when there is one, else FluidR3_GM with FluidR3_GS on top from the system's soundfont
// folders. Empty when none of them is there.
std::vector<std::string> FindSoundfonts(const std::string& named);

}  // namespace tonewell
