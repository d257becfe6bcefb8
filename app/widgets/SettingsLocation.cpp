#include "app/widgets/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tonewell {

std::filesystem::path SettingsLocation() {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  const QFileInfo folder(executable.absolutePath());
  const QString fileName = executable.completeBaseName() + QStringLiteral(".ini");
  if (folder.isWritable()) return QDir(folder.absoluteFilePath()).filePath(fileName).toStdString();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(config);
  return QDir(config).filePath(fileName).toStdString();
}

}  // namespace tonewell
