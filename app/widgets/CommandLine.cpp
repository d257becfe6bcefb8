/*
 * Answers the help and version options through QCommandLineParser and turns the outcome into an
 * exit code, or an empty optional when start-up should go on. The early pass takes a line only if
 * it parses cleanly and asks for one of the two, then hands it to the later pass's function, so
 * both print the same text.
 */
#include "app/widgets/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace tonewell {
namespace {

struct Options {
  Options() {
    parser.setApplicationDescription(
        QStringLiteral("Auditions the tones of a MIDI sound module. Everything else is chosen "
                       "in the window and kept in the settings file."));
    // The members are initialised before this body runs, so both options are complete when the
    // parser copies them.
    parser.addOption(help);
    parser.addOption(version);
  }

  bool Asks() const { return parser.isSet(help) || parser.isSet(version); }

  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows these options and exits.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the version and exits.")};
};

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace

std::optional<int> AnswerBeforeWindowSystem(int& argc, char* argv[]) {
  const QStringList arguments = Arguments(argc, argv);
  Options options;
  // parse() only reports failure, where process() would print and exit. `--help -style fusion`
  // fails here, so even its help request is left for the later pass.
  if (!options.parser.parse(arguments) || !options.Asks()) return std::nullopt;
  // The usage names the program as it was started, which the parser learns from the
  // application object; this one needs no display.
  const QCoreApplication core(argc, argv);
  return AnswerCommandLine(arguments);
}

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
  Options options;
  if (!options.parser.parse(arguments)) {
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(options.parser.errorText()), qPrintable(options.parser.helpText()));
    return 2;
  }
  // Help is tested first, so `-v -h` prints the usage and not the version.
  if (options.parser.isSet(options.help)) {
    std::fputs(qPrintable(options.parser.helpText()), stdout);
    return 0;
  }
  if (options.parser.isSet(options.version)) {
    std::printf("Tonewell %s\n", TONEWELL_VERSION);
    return 0;
  }
  return std::nullopt;
}

}  // namespace tonewell
