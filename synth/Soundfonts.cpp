#include "synth/Soundfonts.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Folders.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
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
  const std::vector<fs::path> folders = SoundfontFolders(kHostRules, {}, HostEnvironment());
  // Without the GM file there is no capital tone to fall back to; the GS file only adds the
  // variations on top, so the synthesizer still sounds when it is missing.
  const std::optional<std::string> gm = FindInFolders(folders, "FluidR3_GM.sf2");
  if (!gm) return {};
  std::vector<std::string> found{*gm};
  if (auto gs = FindInFolders(folders, "FluidR3_GS.sf2")) found.push_back(*gs);
  return found;
}

}  // namespace tonewell
