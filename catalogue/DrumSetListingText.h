#pragma once

#include <string_view>

namespace tonewell {

// The text of drumsets.txt, compiled into the program when it is built (and checked then).
std::string_view DrumSetListingText();

}  // namespace tonewell
