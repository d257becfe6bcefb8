/*
 * Chooses the read and the write path from where the program lies and whether its folder can be
 * written. Folders are compared by their components, and each later branch relies on the earlier
 * ones having returned.
 */
#include "app/SettingsPaths.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace tonewell {
namespace {

std::vector<std::filesystem::path> Components(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> parts;
  for (const auto& part : path.lexically_normal()) {
    if (!part.empty() && part != ".") parts.push_back(part);
  }
  return parts;
}

// Whole components are compared from the end: "/opt/tonewell/bin" ends in "bin", "/opt/mybin" does
// not. An empty tail matches nothing.
bool EndsWith(const std::filesystem::path& folder, const std::filesystem::path& tail) {
  const auto f = Components(folder);
  const auto t = Components(tail);
  return !t.empty() && t.size() <= f.size() && std::equal(t.rbegin(), t.rend(), f.rbegin());
}

}  // namespace

SettingsPaths ChooseSettingsPaths(const ProgramPlace& place) {
  std::filesystem::path name = place.executable.filename();
  name.replace_extension(".ini");
  const std::filesystem::path folder = place.executable.parent_path();
  const std::filesystem::path beside = folder / name;
  const bool installed = EndsWith(folder, place.installFolder);
  if (!installed && place.folderWritable) return {beside, beside};
  if (!place.userFolder) return {installed ? std::nullopt : std::optional(beside), std::nullopt};
  const std::filesystem::path user = *place.userFolder / name;
  if (installed) return {user, user};
  std::error_code ignored;
  // A lookup that fails counts as no file, so the one beside the program is read.
  return {std::filesystem::exists(user, ignored) ? user : beside, user};
}

}  // namespace tonewell
