#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/StoredSettings.h"

namespace tonewell::testing {

// Runs what a start and a close do to a settings file holding `original`: load, read the
// settings, write `written` (what was read, when none is given), save. What must hold:
// - the saved file reads back as the settings written;
// - every line that is not one of Tonewell's entries is still there, unchanged and in its
//   order, and the file has gained nothing but Tonewell's entries, blank lines and the
//   headers of its two sections;
// - a second start and close leaves the file byte for byte as the first one did.
// The first property that fails, described, or nullopt. `path` is the file to use.
std::optional<std::string> CheckSettingsRoundTrip(const std::filesystem::path& path,
                                                  std::string_view original,
                                                  const std::optional<StoredSettings>& written = {});

}  // namespace tonewell::testing
