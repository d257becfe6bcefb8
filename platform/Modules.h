#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonewell {

// A module's file name on this system: "tonewell-synth" is "tonewell-synth.dll" on Windows,
// "tonewell-synth.so" elsewhere.
std::string ModuleFileName(std::string_view name);

// Where one of Tonewell's own modules (the built-in synthesizer, the About sound) is looked
// for, in order: beside the program, as in a build or an unpacked folder, then in the
// modules' folder of an install.
std::vector<std::filesystem::path> ModulePlaces(const std::filesystem::path& programFolder,
                                                std::string_view name);

// The advertising component's file, looked for only in the program's own folder.
std::filesystem::path ComponentPath(const std::filesystem::path& programFolder);

// A library loaded by its full path, for the rest of the run (the libraries behind a module
// register types and threads that cannot be taken back). Never by a relative path or a bare
// name: the system would look in the current folder and along its search path, and any
// library of that name lying there would run inside this program. On Windows the path goes
// to LoadLibraryExW by its wide name, and the library's own dependencies are taken from its
// folder and the system's, not from the current folder or PATH.
class Module {
 public:
  // Empty, with the reason in `error`, when it does not load.
  static std::optional<Module> Load(const std::filesystem::path& path, std::string& error);
  // The address of the export of that name, or null.
  void* Find(const char* name) const;

 private:
  explicit Module(void* handle) : handle_(handle) {}
  void* handle_;
};

// The first of `places` that loads and exports `entry`; empty when none does, and then
// `failures` holds a line for each place tried: why it did not load, or its path when it
// lacked the export.
std::optional<Module> LoadModuleWith(const std::vector<std::filesystem::path>& places,
                                     const char* entry, std::vector<std::string>& failures);

}  // namespace tonewell
