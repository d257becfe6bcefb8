#pragma once

#include <QDialog>

class QSoundEffect;

namespace tonewell {

// The version dialog. Made once at start, hidden, and kept for the whole run: opening
// shows the same dialog again, closing only hides it. It never blocks the main window.
class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* mainWindow);

  // Shows the dialog and brings it to the front; if it is open already, only the latter.
  void Open();

  void CopyrightClick();
  void OKButtonClick();

 private:
  // The jingle of the copyright line; each click starts it and returns at once. Made at the
  // first click.
  QSoundEffect* sound_ = nullptr;
};

}  // namespace tonewell
