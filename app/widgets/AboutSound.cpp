/*
 * Loads the About sound's module from the first candidate path that offers the entry point, and
 * prints what went wrong with the paths it tried only when none does.
 */
#include "app/widgets/AboutSound.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "app/widgets/AdComponent.h"

namespace tonewell {

std::vector<std::filesystem::path> AboutSoundModules() {
  const std::filesystem::path folder = ProgramFolder();
  return {folder / "tonewell-about-sound.so",
          folder / TONEWELL_MODULES_FROM_PROGRAM / "tonewell-about-sound.so"};
}

std::unique_ptr<AboutSound> LoadAboutSound(const std::vector<std::filesystem::path>& modules,
                                           QObject* parent) {
  std::string failures;
  for (const std::filesystem::path& module : modules) {
    // As for the synthesizer's module: never a library of that name from the search path,
    // and loaded for the rest of the run.
    if (!module.is_absolute()) continue;
    // RTLD_NOW makes a missing symbol fail here, where the next path can still be tried, and not
    // during play. The handle is not closed, since the code of the returned object lives in the
    // library.
    void* library = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto make = library == nullptr
                          ? nullptr
                          : reinterpret_cast<AboutSound* (*)(QObject*)>(::dlsym(library, "tonewell_about_sound"));
    if (make != nullptr) return std::unique_ptr<AboutSound>(make(parent));
    // A library that loads but lacks the entry point is listed by its path instead.
    const char* error = library == nullptr ? ::dlerror() : nullptr;
    failures += "; " + (error != nullptr ? std::string(error) : module.string());
  }
  std::fprintf(stderr, "Tonewell: the About sound's module cannot be loaded%s\n", failures.c_str());
  return nullptr;
}

}  // namespace tonewell
