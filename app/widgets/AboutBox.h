#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/widgets/AboutSound.h"

namespace tonewell {

// What the dialog's links lead to, as the build sets them: the web link and the icon
// designer's link are addresses (https:, file:) or files' paths, a relative path taken from
// the program's folder; the mail link is a bare address. A link with nothing behind it, an
// empty setting or a file that is not there, is shown as plain text.
struct AboutLinks {
  QString web;
  QString mail;
  QString icon;
};

// The links this build was configured with.
AboutLinks BuildAboutLinks();

// The version dialog. Made once at start, hidden, and kept for the whole run: opening
// shows the same dialog again, closing only hides it. It never blocks the main window.
class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  // `soundModules`: where the sound's module may be (AboutSound.h).
  explicit TAboutBox(QWidget* mainWindow, const AboutLinks& links = BuildAboutLinks(),
                     std::vector<std::filesystem::path> soundModules = AboutSoundModules());
  // Lets a sound clicked just before still finish loading, so that the program can end.
  ~TAboutBox() override;

  // Shows the dialog and brings it to the front; if it is open already, only the latter.
  void Open();

  void CopyrightClick();
  void OKButtonClick();

 private:
  std::vector<std::filesystem::path> soundModules_;
  // The jingle of the copyright line; each click starts it and returns at once. Made at the
  // first click, and gone with the dialog, before the application object.
  std::unique_ptr<AboutSound> sound_;
  bool soundTried_ = false;  // the module is looked for once
};

}  // namespace tonewell
