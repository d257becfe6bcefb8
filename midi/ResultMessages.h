#pragma once

#include <optional>
#include <string>

#include "midi/MmResult.h"
#include "midi/UserText.h"

namespace tonewell {

// What the user is told when the device chosen at start-up does not open.
std::string StartupOpenMessage(MmResult result);

// The message box after opening a device, if there is one: `failureText` for a failed open,
// followed by the driver's note on its own line; the note alone after an open that worked.
std::optional<std::string> OpenReport(MmResult result, const std::string& failureText,
                                      const std::string& note);

// The message box for the result of a scale-tuning send, if that result has one.
std::optional<std::string> TuningSendMessage(MmResult result);

inline const std::string kCannotOpenDevice = Untranslated("Messages", "ＭＩＤＩデバイスが開けません");

}  // namespace tonewell
