/*
 * Builds the paths of loadable modules and opens them with the system's loader. LoadModuleWith
 * tries its places in order, opening each with Module::Load and asking Module::Find for the wanted
 * export, and returns the first that has it. No handle is closed here, so a library that loads but
 * lacks the export stays loaded as well.
 */
#include "platform/Modules.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tonewell {

std::string ModuleFileName(std::string_view name) {
#ifdef _WIN32
  return std::string(name) + ".dll";
#else
  return std::string(name) + ".so";
#endif
}

std::vector<std::filesystem::path> ModulePlaces(const std::filesystem::path& programFolder,
                                                std::string_view name) {
  const std::string file = ModuleFileName(name);
  return {programFolder / file, programFolder / TONEWELL_MODULES_FROM_PROGRAM / file};
}

std::filesystem::path ComponentPath(const std::filesystem::path& programFolder) {
#if defined(_WIN32)
  return programFolder / "SoftAd.dll";
#elif defined(__APPLE__)
  return programFolder / "libSoftAd.dylib";
#else
  return programFolder / "libSoftAd.so";
#endif
}

std::optional<Module> Module::Load(const std::filesystem::path& path, std::string& error) {
  if (!path.is_absolute()) {
    error = path.string() + ": not a full path";
    return std::nullopt;
  }
#ifdef _WIN32
  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR needs a full path, which the check above ensures.
  HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr,
                                     LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr) {
    error = path.string() + ": error " + std::to_string(::GetLastError());
    return std::nullopt;
  }
  return Module(reinterpret_cast<void*>(library));
#else
  // RTLD_NOW makes a missing function fail here, with a reason, rather than at its first call;
  // RTLD_LOCAL keeps the module's symbols from libraries loaded later.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    // dlerror may return null, from which a std::string must not be built.
    error = reason != nullptr ? std::string(reason) : path.string();
    return std::nullopt;
  }
  return Module(library);
#endif
}

void* Module::Find(const char* name) const {
#ifdef _WIN32
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return ::dlsym(handle_, name);
#endif
}

std::optional<Module> LoadModuleWith(const std::vector<std::filesystem::path>& places,
                                     const char* entry, std::vector<std::string>& failures) {
  for (const std::filesystem::path& place : places) {
    std::string error;
    std::optional<Module> module = Module::Load(place, error);
    if (!module) {
      failures.push_back(error);
    } else if (module->Find(entry) == nullptr) {
      failures.push_back(place.string());
    } else {
      // Failures of earlier places stay in `failures`, so a filled list does not mean that nothing
      // loaded.
      return module;
    }
  }
  return std::nullopt;
}

}  // namespace tonewell
