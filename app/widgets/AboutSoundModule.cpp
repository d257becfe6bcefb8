// The About sound's module: what LoadAboutSound loads at the first click on the copyright.
#include <QEventLoop>
#include <QSoundEffect>
#include <QUrl>

#include "app/widgets/AboutSound.h"

namespace tonewell {
namespace {

class Jingle final : public AboutSound {
 public:
  explicit Jingle(QObject* parent) : sound_(new QSoundEffect(parent)) {
    sound_->setObjectName(QStringLiteral("AboutSound"));
    sound_->setSource(QUrl(QStringLiteral("qrc:/100")));
  }

  ~Jingle() override {
    sound_->stop();
    // Qt loads a sound on a thread of its cache of sounds, and that cache is torn down only
    // when the program ends, after main: torn down while a sound is still loading, it waits
    // for the thread while holding a lock the thread needs, and the program never ends. So a
    // sound clicked just before it goes is let finish loading first; a local sound takes a
    // few milliseconds, and the user's input waits meanwhile.
    if (sound_->status() == QSoundEffect::Loading) {
      QEventLoop loaded;
      QObject::connect(sound_, &QSoundEffect::statusChanged, &loaded, &QEventLoop::quit);
      loaded.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delete sound_;
  }
  Jingle(const Jingle&) = delete;
  Jingle& operator=(const Jingle&) = delete;

  void Play() override { sound_->play(); }

 private:
  QSoundEffect* sound_;
};

}  // namespace

extern "C" AboutSound* tonewell_about_sound(QObject* parent) { return new Jingle(parent); }

}  // namespace tonewell
