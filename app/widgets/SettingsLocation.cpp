/*
 * Collects facts about the running executable and the user's configuration folder and leaves the
 * choice to ChooseSettingsPaths; the application object must exist first, because
 * applicationFilePath depends on it.
 */
#include "app/widgets/SettingsLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace tonewell {

SettingsPaths SettingsLocation() {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  ProgramPlace place;
  place.executable = executable.filesystemAbsoluteFilePath();
  place.installFolder = TONEWELL_INSTALL_BINDIR;
  // Asks about the folder holding the executable, not the file itself.
  place.folderWritable = QFileInfo(executable.absolutePath()).isWritable();
  place.userFolder =
      QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
          .filesystemAbsoluteFilePath();
  return ChooseSettingsPaths(place);
}

}  // namespace tonewell
