#include <QApplication>

#include "app/widgets/AboutBox.h"
#include "app/widgets/AdComponent.h"
#include "app/widgets/CommandLine.h"
#include "app/widgets/QtNotifier.h"
#include "app/SettingsFile.h"
#include "app/widgets/SettingsLocation.h"
#include "app/StoredSettings.h"
#include "app/widgets/TForm1.h"
#include "app/widgets/WindowFont.h"
#include "app/widgets/WindowSystem.h"
#include "midi/drivers/DeviceList.h"
#include "midi/drivers/SynthModule.h"
#include "midi/drivers/SystemMidiInput.h"

int main(int argc, char* argv[]) {
  QApplication::setApplicationName(QStringLiteral("tonewell"));
  if (const auto answered = tonewell::AnswerBeforeWindowSystem(argc, argv)) return *answered;
  const auto app = tonewell::StartWindowSystem(argc, argv);
  if (const auto answered = tonewell::AnswerCommandLine(QApplication::arguments())) return *answered;
  QApplication::setFont(tonewell::WindowFont());

  // Read once: the outputs need the soundfont before the window exists, the window the rest.
  tonewell::SettingsFile settings = tonewell::SettingsFile::Loaded(tonewell::SettingsLocation());
  // The built-in synthesizer is beside the program in a build, in its own folder once
  // installed; it is loaded only once start-up opens it.
  const std::filesystem::path folder = tonewell::ProgramFolder();
  const auto devices = tonewell::MakeDeviceListWithSynthModule(
      {ReadStoredSettings(settings, false).soundfont},
      {folder / "tonewell-synth.so", folder / TONEWELL_SYNTH_MODULE_FROM_PROGRAM / "tonewell-synth.so"});
  const std::uint32_t applicationId = tonewell::ReadApplicationId(settings);

  tonewell::SystemMidiInput input;
  tonewell::ThreadSleeper sleeper;
  tonewell::QtNotifier notifier;
  tonewell::TForm1 form({*devices, input, sleeper, notifier, std::move(settings), folder, applicationId});
  notifier.SetParent(&form);
  form.FormCreate();
  tonewell::TAboutBox aboutBox(&form);
  form.SetAboutBox(&aboutBox);
  return QApplication::exec();
}
