#pragma once

#include <QString>
#include <QStringList>

#include "app/SettingsFile.h"

namespace tonewell {

// The window speaks Japanese unless it is told otherwise: by --language on the command line,
// which the settings file keeps ([ui] language) for the runs after, or by that entry alone.
// A language is one translation file, tonewell_<language>.qm among the program's resources
// (made from resources/translations/tonewell_<language>.ts); a language without one is
// Japanese.

// The language asked for, empty for none. One given on the command line is also written into
// `settings`, so that the close keeps it.
QString ChooseLanguage(const QStringList& arguments, SettingsFile& settings);

// Makes the window and the program's other texts speak `language` from now on; false, and
// Japanese stays, when there is no translation into it.
bool InstallLanguage(const QString& language);

}  // namespace tonewell
