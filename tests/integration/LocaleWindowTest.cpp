// The window under the locales its users run: Japanese, where fontconfig names the Japanese
// fonts in Japanese, and the neutral and English ones. Each is a program run of its own,
// since the font configuration is read once per process.
#include "WindowSurveyRun.h"

namespace tonewell::testing {
namespace {

TEST(LocaleWindowTest, EveryLocaleShowsTheSameWindowWithNoTextCut) {
  const char* const locales[] = {"ja_JP.UTF-8", "C.UTF-8", "en_US.UTF-8"};
  std::vector<WindowSurvey> surveys;
  for (const char* locale : locales) {
    surveys.push_back(WindowSurvey::Run({std::string("LANG=") + locale, "LC_ALL=", "LANGUAGE="}));
  }
  for (std::size_t i = 0; i < surveys.size(); ++i) {
    SCOPED_TRACE(locales[i]);
    ASSERT_EQ(surveys[i].pages.size(), 3u);
    for (const WindowSurvey::Text& text : surveys[i].texts) {
      EXPECT_TRUE(text.fits) << "page " << text.page << ", " << text.control.toStdString()
                             << ": \"" << text.text.toStdString() << "\" is cut";
    }
    if (i == 0) continue;
    for (int page = 0; page < 3; ++page) {
      EXPECT_EQ(WindowSurvey::Differing(surveys[i].pages[page], surveys[0].pages[page]), 0)
          << "page " << page + 1 << " differs from " << locales[0];
    }
  }
}

}  // namespace
}  // namespace tonewell::testing
