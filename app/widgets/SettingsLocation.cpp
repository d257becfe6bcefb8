/*
 * Collects the executable's path, whether its folder is writable and the user's configuration
 * folder, lets ChooseSettingsPaths decide from them, and warns when there is nowhere to write.
 */
#include "app/widgets/SettingsLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/Folders.h"

namespace tonewell {

SettingsPaths SettingsLocation() {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  ProgramPlace place;
  place.executable = executable.filesystemAbsoluteFilePath();
  place.installFolder = TONEWELL_INSTALL_BINDIR;
  place.folderWritable = QFileInfo(executable.absolutePath()).isWritable();
  place.userFolder = UserConfigFolder(kHostRules, HostEnvironment());
  const SettingsPaths paths = ChooseSettingsPaths(place);
  // Not fatal: the paths are returned all the same, with writeTo empty.
  if (!paths.writeTo) {
    std::fputs("Tonewell: no home folder to keep the settings in (neither XDG_CONFIG_HOME nor HOME "
               "is an absolute path); they will not be saved\n",
               stderr);
  }
  return paths;
}

}  // namespace tonewell
