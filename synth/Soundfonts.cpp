#include "synth/Soundfonts.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

namespace tonewell {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The folders where Debian and the other free desktops keep soundfonts, the user's first.
std::vector<fs::path> SoundfontFolders() {
  std::vector<fs::path> folders;
  const char* const home = std::getenv("HOME");
  const char* const dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome != '\0') {
    folders.push_back(fs::path(dataHome) / "sounds/sf2");
  } else if (home != nullptr && *home != '\0') {
    folders.push_back(fs::path(home) / ".local/share/sounds/sf2");
  }
  const char* const dataDirs = std::getenv("XDG_DATA_DIRS");
  std::istringstream dirs(dataDirs != nullptr && *dataDirs != '\0' ? dataDirs
                                                                    : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty()) folders.push_back(fs::path(dir) / "sounds/sf2");
  }
  folders.emplace_back("/usr/share/sounds/sf2");
  folders.emplace_back("/usr/share/soundfonts");
  return folders;
}

std::optional<std::string> FindInFolders(const std::vector<fs::path>& folders, const char* file) {
  for (const fs::path& folder : folders) {
    if (IsFile(folder / file)) return (folder / file).string();
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> FindSoundfonts(const std::string& named) {
  if (!named.empty()) {
    if (IsFile(named)) return {named};
    return {};
  }
  const std::vector<fs::path> folders = SoundfontFolders();
  // Without the GM file there is no capital tone to fall back to; the GS file only adds the
  // variations on top, so the synthesizer still sounds when it is missing.
  const std::optional<std::string> gm = FindInFolders(folders, "FluidR3_GM.sf2");
  if (!gm) return {};
  std::vector<std::string> found{*gm};
  if (auto gs = FindInFolders(folders, "FluidR3_GS.sf2")) found.push_back(*gs);
  return found;
}

}  // namespace tonewell
