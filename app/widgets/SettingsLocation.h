#pragma once

#include <filesystem>

namespace tonewell {

// Beside the executable with the extension ".ini"; where that folder cannot be written (an
// installed program), the per-user configuration folder instead.
std::filesystem::path SettingsLocation();

}  // namespace tonewell
