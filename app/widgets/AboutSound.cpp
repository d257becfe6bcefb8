#include "app/widgets/AboutSound.h"

#include <cstdio>
#include <string>

#include "platform/Modules.h"
#include "app/widgets/AdComponent.h"

namespace tonewell {

std::vector<std::filesystem::path> AboutSoundModules() {
  return ModulePlaces(ProgramFolder(), "tonewell-about-sound");
}

std::unique_ptr<AboutSound> LoadAboutSound(const std::vector<std::filesystem::path>& modules,
                                           QObject* parent) {
  std::vector<std::string> failures;
  if (const auto module = LoadModuleWith(modules, "tonewell_about_sound", failures)) {
    using Make = AboutSound* (*)(QObject*);
    return std::unique_ptr<AboutSound>(reinterpret_cast<Make>(module->Find("tonewell_about_sound"))(parent));
  }
  std::string line;
  for (const std::string& failure : failures) line += "; " + failure;
  std::fprintf(stderr, "Tonewell: the About sound's module cannot be loaded%s\n", line.c_str());
  return nullptr;
}

}  // namespace tonewell
