#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tonewell {

// The folders Tonewell keeps its settings in and looks for soundfonts in, by the rules of
// each system, worked out from the environment alone so that the rules of both can be
// checked on either.
enum class FolderRules {
  Xdg,      // Linux and the other free desktops: the XDG base directories
  Windows,  // the per-user application data folder
};

#ifdef _WIN32
inline constexpr FolderRules kHostRules = FolderRules::Windows;
#else
inline constexpr FolderRules kHostRules = FolderRules::Xdg;
#endif

// The value of an environment variable as the system spells it (on Windows the wide text,
// which the ANSI code page could not always hold), or nothing when it is unset.
using Environment = std::function<std::optional<std::filesystem::path>(const char* name)>;
// This process's environment.
Environment HostEnvironment();

// The per-user folder of Tonewell's settings: by the XDG rules $XDG_CONFIG_HOME/tonewell, else
// $HOME/.config/tonewell; on Windows %LOCALAPPDATA%\tonewell, else
// %USERPROFILE%\AppData\Local\tonewell. A value that is empty or no absolute path is ignored,
// as the XDG rules ask: a relative one would put the file wherever the program was started,
// and none at all would put it at the root of the file system. Nothing when no value is usable.
std::optional<std::filesystem::path> UserConfigFolder(FolderRules rules, const Environment& env);

// Where soundfonts are looked for, first to last. By the XDG rules: the user's data folder
// ($XDG_DATA_HOME or $HOME/.local/share), each of $XDG_DATA_DIRS (else /usr/local/share and
// /usr/share), each with "sounds/sf2", then /usr/share/sounds/sf2 and /usr/share/soundfonts.
// On Windows: the program's own folder, then the per-user data folder, the one the settings
// go to when they cannot be kept beside the program.
std::vector<std::filesystem::path> SoundfontFolders(FolderRules rules,
                                                    const std::filesystem::path& programFolder,
                                                    const Environment& env);

}  // namespace tonewell
