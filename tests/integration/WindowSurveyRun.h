#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace tonewell::testing {

// One run of the window survey (WindowSurvey.cpp) on the test program's X server, in an
// environment and with program options of the test's choosing, and what it wrote.
struct WindowSurvey {
  struct Text {
    int page;
    QString control;
    bool fits;
    QString text;
  };
  struct Name {
    QString control;
    QString name;
  };

  // Runs the survey over a first start's settings, or over `settings` when given.
  static WindowSurvey Run(const std::vector<std::string>& environment,
                          const std::vector<std::string>& options = {},
                          const std::string& settings = {}) {
    WindowSurvey survey;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tonewell-survey-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!settings.empty()) {
      QFile file(QString::fromStdString((folder / "tonewell.ini").string()));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(settings.c_str());
    }
    std::vector<std::string> args = {TONEWELL_WINDOW_SURVEY, folder.string()};
    args.insert(args.end(), options.begin(), options.end());
    ChildProcess run;
    EXPECT_TRUE(run.Start(args, environment));
    const std::optional<int> exit = run.WaitForExit(std::chrono::seconds(60));
    EXPECT_EQ(exit, 0) << "the survey failed";
    for (int page = 1; page <= 3; ++page) {
      survey.pages.emplace_back(
          QString::fromStdString((folder / ("page" + std::to_string(page) + ".png")).string()));
    }
    for (const QString& line : ReadLines(folder / "texts.tsv")) {
      const QStringList fields = line.split(QLatin1Char('\t'));
      if (fields.size() == 4) {
        survey.texts.push_back({fields[0].toInt(), fields[1], fields[2] == QLatin1String("1"), fields[3]});
      }
    }
    for (const QString& line : ReadLines(folder / "names.tsv")) {
      survey.names.push_back({line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1)});
    }
    QFile written(QString::fromStdString((folder / "tonewell.ini").string()));
    if (written.open(QIODevice::ReadOnly)) survey.settings = written.readAll().toStdString();
    std::filesystem::remove_all(folder);
    return survey;
  }

  // Where two pictures of the window differ, as a count of pixels.
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
  }

  std::vector<QImage> pages;
  std::vector<Text> texts;
  std::vector<Name> names;
  // The settings file as the close wrote it.
  std::string settings;

 private:
  static QStringList ReadLines(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static inline int runs_ = 0;
};

}  // namespace tonewell::testing
