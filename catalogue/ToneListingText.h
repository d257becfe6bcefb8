#pragma once

#include <string_view>

namespace tonewell {

// The text of tones.txt, compiled into the program when it is built (and checked then).
std::string_view ToneListingText();

}  // namespace tonewell
