#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace tonewell {

// The program takes no options of its own but --help, --version and --language; everything
// else it is told comes from the settings file. The first two return the exit code when the
// command line has been answered, and nothing when the window should open.

// Before the window system is started, so that --help and --version work without a display.
// A command line with an option that is not ours is left alone here: it may be one of Qt's
// (-platform, -style, ...), which only QApplication knows and takes out.
std::optional<int> AnswerBeforeWindowSystem(int& argc, char* argv[]);

// When the command line holds an option that is neither ours nor one of Qt's, what
// AnswerCommandLine would tell of it (the option and the usage, for stderr and exit code 2),
// so that it can be told even when the window system cannot start; else empty.
std::string UnknownOptionUsage(int& argc, char* argv[]);

// On what QApplication left of the command line: --help (stdout, 0), --version (stdout, 0),
// or the option that is not known and the usage (stderr, 2).
std::optional<int> AnswerCommandLine(const QStringList& arguments);

// The value of --language, empty when it is not given.
QString LanguageOption(const QStringList& arguments);

}  // namespace tonewell
