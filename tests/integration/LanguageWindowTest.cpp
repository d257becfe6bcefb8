// The window in English, chosen on the command line or in the settings file, beside the
// Japanese it speaks unless told otherwise.
#include <QRegularExpression>

#include "WindowSurveyRun.h"

namespace tonewell::testing {
namespace {

const std::vector<std::string> kLocale = {"LANG=C.UTF-8", "LC_ALL=", "LANGUAGE="};

bool HasJapanese(const QString& text) {
  static const QRegularExpression kJapanese(
      QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return kJapanese.match(text).hasMatch();
}

// Tone names are names and stay as they are: the page buttons' captions and the tone shown.
bool ShowsToneName(const QString& control) {
  static const QRegularExpression kToneShown(QStringLiteral("^(Button([1-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-6])|Label25)$"));
  return kToneShown.match(control).hasMatch();
}

bool Names(const WindowSurvey& survey, const QString& text) {
  return std::any_of(survey.names.begin(), survey.names.end(),
                     [&](const WindowSurvey::Name& n) { return n.name == text; });
}

void ExpectEnglish(const WindowSurvey& survey) {
  ASSERT_FALSE(survey.names.empty());
  for (const WindowSurvey::Name& name : survey.names) {
    if (!ShowsToneName(name.control)) {
      EXPECT_FALSE(HasJapanese(name.name)) << name.control.toStdString() << ": " << name.name.toStdString();
    }
  }
  for (const char* english :
       {"Program number", "Bank select", "Effects", "Drum sets", "Velocity=", "SC-8850 map"}) {
    EXPECT_TRUE(Names(survey, QString::fromUtf8(english))) << english;
  }
  for (const WindowSurvey::Text& text : survey.texts) {
    EXPECT_TRUE(text.fits) << "page " << text.page << ", " << text.control.toStdString() << ": \""
                           << text.text.toStdString() << "\" is cut";
  }
}

TEST(LanguageWindowTest, EnglishWindowShowsNoJapaneseButToneNamesAndEveryTextFits) {
  ExpectEnglish(WindowSurvey::Run(kLocale, {"--language", "en"}));
}

TEST(LanguageWindowTest, JapaneseIsTheDefaultAndTheLanguageOfEveryLanguageWithoutATranslation) {
  const WindowSurvey japanese = WindowSurvey::Run(kLocale);
  // The window as written: a few of its texts, the status text of the end of start-up among
  // them.
  for (const char* text : {"プログラムナンバー", "バンクセレクト", "エフェクト", "音源=", "音名=",
                           "ベロシティー=", "ヴェルクマイスター音律", "ＳＣ－８８５０マップ",
                           "半透明化", "DLLが見つかりません"}) {
    EXPECT_TRUE(Names(japanese, QString::fromUtf8(text))) << text;
  }
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string settings;
  };
  const Case cases[] = {
      {"--language ja", {"--language", "ja"}, ""},
      {"--language fr, with no French", {"--language", "fr"}, ""},
      {"a language that names no file", {"--language", "../en"}, ""},
      {"[ui] language=xx", {}, "[ui]\nlanguage=xx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowSurvey other = WindowSurvey::Run(kLocale, c.options, c.settings);
    ASSERT_EQ(other.pages.size(), japanese.pages.size());
    for (std::size_t page = 0; page < japanese.pages.size(); ++page) {
      EXPECT_EQ(WindowSurvey::Differing(other.pages[page], japanese.pages[page]), 0) << "page " << page + 1;
    }
  }
}

TEST(LanguageWindowTest, LanguageGivenOnTheCommandLineIsKeptForTheRunsAfter) {
  const WindowSurvey first = WindowSurvey::Run(kLocale, {"--language", "en"});
  EXPECT_NE(first.settings.find("[ui]\nlanguage=en\n"), std::string::npos) << first.settings;
  // Started again without the option, over the settings the first run wrote.
  const WindowSurvey second = WindowSurvey::Run(kLocale, {}, first.settings);
  ExpectEnglish(second);
  const WindowSurvey third = WindowSurvey::Run(kLocale, {"--language", "ja"}, second.settings);
  EXPECT_TRUE(Names(third, QStringLiteral("プログラムナンバー")));
  EXPECT_NE(third.settings.find("[ui]\nlanguage=ja\n"), std::string::npos) << third.settings;
}

}  // namespace
}  // namespace tonewell::testing
