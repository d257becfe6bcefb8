#pragma once

#include <filesystem>

namespace tonewell {

// Where the settings are read from and where they are written: the same file, except when
// the one beside the program is read but its folder cannot take the new one.
struct SettingsPaths {
  SettingsPaths(std::filesystem::path file) : readFrom(file), writeTo(std::move(file)) {}  // NOLINT: one file is the usual case
  SettingsPaths(std::filesystem::path from, std::filesystem::path to)
      : readFrom(std::move(from)), writeTo(std::move(to)) {}

  std::filesystem::path readFrom;
  std::filesystem::path writeTo;
};

// What decides where the settings live.
struct ProgramPlace {
  std::filesystem::path executable;  // absolute
  // Where an install puts the program, below its prefix ("bin").
  std::filesystem::path installFolder;
  bool folderWritable = false;       // the executable's folder
  std::filesystem::path userFolder;  // the per-user configuration folder
};

// The file has the program's name with the extension ".ini". An installed program (one whose
// folder ends in the install folder, whatever the prefix) keeps it in the per-user folder; a
// program run from its build or unpacked folder keeps it beside itself. When that folder
// cannot be written, the settings go to the per-user folder, and are read from there once
// that file exists, until then from the file beside the program.
SettingsPaths ChooseSettingsPaths(const ProgramPlace& place);

}  // namespace tonewell
