#pragma once

#include <optional>
#include <string>

#include "midi/MmResult.h"

namespace tonewell {

// What the user is told when the device chosen at start-up does not open.
std::string StartupOpenMessage(MmResult result);

// The message box for the result of a scale-tuning send, if that result has one.
std::optional<std::string> TuningSendMessage(MmResult result);

inline const std::string kCannotOpenDevice = "ＭＩＤＩデバイスが開けません";

}  // namespace tonewell
