#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QObject;

namespace tonewell {

// The jingle of the About box's copyright line. It plays through Qt Multimedia, which is
// taken from a module of its own at the first click: linked into the program, Qt Multimedia
// and the audio and codec libraries behind it would be loaded and bound at every start,
// before the window can paint.
class AboutSound {
 public:
  virtual ~AboutSound() = default;
  // Starts the jingle from its beginning and returns at once.
  virtual void Play() = 0;
};

// Where the module may be, tried in order: beside the program, as in a build, and in the
// modules' folder of an install.
std::vector<std::filesystem::path> AboutSoundModules();

// The sound from the first of `modules` that loads, by full path only; its Qt object is a
// child of `parent` named "AboutSound", and it goes before its parent does. Null, with one
// console line, when no module loads.
std::unique_ptr<AboutSound> LoadAboutSound(const std::vector<std::filesystem::path>& modules,
                                           QObject* parent);

// The module's one entry point: the sound, owned by the caller.
extern "C" AboutSound* tonewell_about_sound(QObject* parent);

}  // namespace tonewell
