/*
 * Gives window tests a TForm1 whose driver, notifier and settings folder belong to the fixture. A
 * test calls Start before Find or StatusText, since both search the form that Start makes.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "RecordingDriver.h"
#include "app/TForm1.h"

namespace tonewell::testing {

// A main window over a recording driver and a settings file in a fresh folder.
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    folder_ = std::filesystem::temp_directory_path() /
              ("tonewell-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~WindowFixture() override {
    // The form goes first, while its settings folder and statusTexts, which its signal appends to,
    // still exist.
    form.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path SettingsPath() const { return folder_ / "tonewell.ini"; }

  TForm1& Start() {
    form = std::make_unique<TForm1>(FormDependencies{driver, driver.sleeper(), notifier, SettingsPath()});
    // Connected before FormCreate, so status texts from the start-up are collected too.
    QObject::connect(form.get(), &TForm1::statusTextChanged,
                     [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
    form->FormCreate();
    form->show();
    // Driver calls made during start-up are dropped; a test sees only those it causes.
    driver.ClearLog();
    return *form;
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* widget = form->findChild<T*>(QString::fromLatin1(name));
    // A missing widget fails the test without ending it, and the caller gets null.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QString StatusText() const;

  RecordingDriver driver{2};
  RecordingNotifier notifier;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> statusTexts;

 private:
  std::filesystem::path folder_;
};

inline QString WindowFixture::StatusText() const {
  return Find<QLabel>("StatusPanel0")->text();
}

}  // namespace tonewell::testing
