#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDriver.h"
#include "ScriptedInput.h"
#include "app/widgets/TForm1.h"

namespace tonewell::testing {

// A main window over a recording driver and a settings file in a fresh folder, shown and
// active, with helpers that deliver mouse and key events the way the window system does.
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture();
  ~WindowFixture() override;

  std::filesystem::path SettingsPath() const { return folder_ / "tonewell.ini"; }
  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;

  // Starts the window over whatever settings file the folder holds.
  TForm1& Start();
  // The window started from now on sends to `system` in place of the recording driver; the
  // recording driver's sleeper still takes the waits.
  void UseDriver(MidiDriver& system) { system_ = &system; }
  // Starts the window over a settings file that holds only the saved map, or no file at all.
  void Start(std::optional<int> savedMap);

  template <typename T = QWidget>
  T* Find(const QString& name) const {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QPushButton* Button(int n) const;
  QString StatusText() const;
  // Shows the page that holds the widget, so that it can be pressed and focused.
  void Reveal(QWidget* widget) const;

  void MouseDown(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
  void MouseUp(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
  void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
  void DoubleClick(QWidget* widget);
  void Focus(QWidget* widget);

  // Drops the device list down with the mouse, as the user does, and closes it again.
  void DropDownDeviceList();
  // Drops the device list down and clicks the entry with that name.
  void ChooseDevice(const QString& name);

  void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               bool autoRepeat = false, const QString& text = QString());
  void KeyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false, const QString& text = QString());

  // The notes on the wire: "on 60 p5 b0 m4" for a note-on with the program, bank and map
  // sent before it, "off 60" for a note-off.
  std::vector<std::string> Played() const;

  // What the button draws: "&&" is one ampersand, a lone "&" only underlines what follows.
  static QString DrawnText(const QAbstractButton* button);
  // Image1's picture, and the resource as the program's files hold it.
  QImage ShownPicture() const;
  static QImage ResourcePicture(int program);

  RecordingDriver driver{2};
  ScriptedInput midiInput;
  RecordingNotifier notifier;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> statusTexts;

 private:
  std::filesystem::path folder_;
  MidiDriver* system_ = nullptr;
};

using Notes = std::vector<std::string>;

}  // namespace tonewell::testing
