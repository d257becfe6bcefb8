#include <QApplication>

#include "app/AboutBox.h"
#include "app/AdComponent.h"
#include "app/QtNotifier.h"
#include "app/SettingsFile.h"
#include "app/SettingsLocation.h"
#include "app/StoredSettings.h"
#include "app/TForm1.h"
#include "app/WindowFont.h"
#include "midi/drivers/DeviceList.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tonewell"));
  QApplication::setFont(tonewell::WindowFont());

  const std::filesystem::path settingsPath = tonewell::SettingsLocation();
  tonewell::SettingsFile settings(settingsPath);
  settings.Load();
  const auto devices = tonewell::MakeDeviceList({ReadStoredSettings(settings, false).soundfont});

  tonewell::ThreadSleeper sleeper;
  tonewell::QtNotifier notifier;
  tonewell::TForm1 form({*devices, sleeper, notifier, settingsPath, tonewell::ProgramFolder(),
                         tonewell::ReadApplicationId(settings)});
  notifier.SetParent(&form);
  form.FormCreate();
  tonewell::TAboutBox aboutBox(&form);
  form.SetAboutBox(&aboutBox);
  form.show();
  return QApplication::exec();
}
