/*
 * Settles the interface language from the command line or else the settings, then loads its
 * translation and hands it to Qt and to the texts looked up through UseTranslator.
 */
#include "app/widgets/Language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include "app/widgets/CommandLine.h"
#include "midi/UserText.h"

namespace tonewell {
namespace {

std::string TranslateCoreText(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

QString ChooseLanguage(const QStringList& arguments, SettingsFile& settings) {
  const QString given = LanguageOption(arguments);
  if (!given.isEmpty()) {
    settings.WriteString("ui", "language", given.toStdString());
    return given;
  }
  return QString::fromStdString(settings.ReadString("ui", "language", ""));
}

bool InstallLanguage(const QString& language) {
  // A language names a file among the resources and nothing else.
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})?$"));
  // "de" and "pt_BR" match; an empty string or "../x" does not and ends here, before a resource
  // path is built from it.
  if (!kName.match(language).hasMatch()) return false;
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(QStringLiteral(":/translations/tonewell_") + language)) return false;
  // Installing does not pass ownership to Qt; the application object, its parent, deletes the
  // translator.
  QCoreApplication::installTranslator(translator.release());
  UseTranslator(&TranslateCoreText);
  return true;
}

}  // namespace tonewell
