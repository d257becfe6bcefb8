#include "app/widgets/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <utility>

namespace tonewell {
namespace {

struct Options {
  Options() {
    parser.setApplicationDescription(
        QStringLiteral("Auditions the tones of a MIDI sound module. Everything else is chosen "
                       "in the window and kept in the settings file."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(language);
  }

  bool Asks() const { return parser.isSet(help) || parser.isSet(version); }

  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows these options and exits.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the version and exits.")};
  QCommandLineOption language{
      QStringLiteral("language"),
      QStringLiteral("The language of the window, kept for later runs: en for English; any "
                     "other for Japanese."),
      QStringLiteral("language")};
};

// What an option that is not known is told by: the parser's line and the usage, for stderr.
std::string UnknownOptionText(const QString& error) {
  const Options options;
  return QStringLiteral("%1: %2\n\n%3")
      .arg(QCoreApplication::applicationName(), error, options.parser.helpText())
      .toStdString();
}

// The options Qt takes out of the command line itself (QCoreApplication, QGuiApplication,
// QApplication and its X11 platform), each with whether it takes a value.
constexpr std::pair<const char*, bool> kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowicon", true}, {"icon", true},
    {"qwindowtitle", true}, {"title", true}, {"session", true}, {"style", true}, {"stylesheet", true},
    {"display", true}, {"name", true}, {"visual", true}, {"qmljsdebugger", true}, {"reverse", false},
    {"testability", false}, {"widgetcount", false}, {"qdevel", false}, {"nograb", false},
    {"dograb", false}, {"sync", false},
};

// What the parser says of the options that are neither ours nor Qt's (spelt with one dash),
// or nothing when there is none.
std::optional<QString> UnknownOptionError(const QStringList& arguments) {
  Options options;
  options.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const auto& [name, takesValue] : kQtOptions) {
    options.parser.addOption(takesValue ? QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"))
                                        : QCommandLineOption(QString::fromLatin1(name)));
  }
  if (options.parser.parse(arguments)) return std::nullopt;
  return options.parser.errorText();
}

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

std::string UnknownOptionUsage(int& argc, char* argv[]) {
  const std::optional<QString> error = UnknownOptionError(Arguments(argc, argv));
  if (!error) return {};
  // The usage names the program as it was started, which the parser learns from the
  // application object.
  const QCoreApplication core(argc, argv);
  return UnknownOptionText(*error);
}

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
  Options options;
  if (!options.parser.parse(arguments)) {
    std::fputs(UnknownOptionText(options.parser.errorText()).c_str(), stderr);
    return 2;
  }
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

QString LanguageOption(const QStringList& arguments) {
  Options options;
  return options.parser.parse(arguments) ? options.parser.value(options.language) : QString();
}

}  // namespace tonewell
