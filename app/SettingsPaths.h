#pragma once

#include <filesystem>
#include <optional>

namespace tonewell {

// Where the settings are read from and where they are written: the same file, except when
// the one beside the program is read but its folder cannot take the new one. Either may be
// missing: with no usable home folder there may be nothing to read and nowhere to write.
struct SettingsPaths {
  SettingsPaths(std::filesystem::path file) : readFrom(file), writeTo(std::move(file)) {}  // NOLINT: one file is the usual case
  SettingsPaths(std::optional<std::filesystem::path> from, std::optional<std::filesystem::path> to)
      : readFrom(std::move(from)), writeTo(std::move(to)) {}

  std::optional<std::filesystem::path> readFrom;
  std::optional<std::filesystem::path> writeTo;
};

// What decides where the settings live.
struct ProgramPlace {
  std::filesystem::path executable;  // absolute
  // Where an install puts the program, below its prefix ("bin"); empty where programs are
  // not installed that way (Windows), so that a program is never taken for an installed one.
  std::filesystem::path installFolder;
  bool folderWritable = false;  // the executable's folder
  // The per-user configuration folder; nothing when there is no usable home.
  std::optional<std::filesystem::path> userFolder;
};

// The file has the program's name with the extension ".ini". An installed program (one whose
// folder ends in the install folder, whatever the prefix) keeps it in the per-user folder; a
// program run from its build or unpacked folder keeps it beside itself. When that folder
// cannot be written, the settings go to the per-user folder, and are read from there once
// that file exists, until then from the file beside the program. Without a per-user folder
// they are not written where they would have gone there.
SettingsPaths ChooseSettingsPaths(const ProgramPlace& place);

}  // namespace tonewell
