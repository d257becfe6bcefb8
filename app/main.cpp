#include <QApplication>

#include "platform/Modules.h"
#include "app/SettingsFile.h"
#include "app/StoredSettings.h"
#include "app/widgets/AboutBox.h"
#include "app/widgets/AdComponent.h"
#include "app/widgets/CommandLine.h"
#include "app/widgets/EndSignals.h"
#include "app/widgets/Language.h"
#include "app/widgets/QtNotifier.h"
#include "app/widgets/SettingsLocation.h"
#include "app/widgets/TForm1.h"
#include "app/widgets/WindowFont.h"
#include "app/widgets/WindowSystem.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/JackMidiClient.h"
#include "midi/ports/SystemMidiInput.h"
#include "synth/SynthDriver.h"
#include "synth/SynthModule.h"

int main(int argc, char* argv[]) {
  tonewell::CatchEndSignals();
  QApplication::setApplicationName(QStringLiteral("tonewell"));
  if (const auto answered = tonewell::AnswerBeforeWindowSystem(argc, argv)) return *answered;
  tonewell::StartReadingFonts();
  const auto app = tonewell::StartWindowSystem(argc, argv, tonewell::UnknownOptionUsage(argc, argv));
  if (const auto answered = tonewell::AnswerCommandLine(QApplication::arguments())) return *answered;
  // Read once: the outputs need the soundfont before the window exists, the window the rest.
  tonewell::SettingsFile settings = tonewell::SettingsFile::Loaded(tonewell::SettingsLocation());
  const tonewell::StoredSettings saved = ReadStoredSettings(settings, false);
  // Before any text is made, the synthesizer's name in the device list included.
  tonewell::InstallLanguage(tonewell::ChooseLanguage(QApplication::arguments(), settings));
  const std::filesystem::path folder = tonewell::ProgramFolder();
  const auto devices = tonewell::MakeDeviceList(std::make_unique<tonewell::SynthModuleDriver>(
      tonewell::ModulePlaces(folder, "tonewell-synth"), saved.soundfont));
  // Start-up opens the built-in synthesizer, the first device, when the settings name it or
  // name no device at all, as at a first start. Its module, soundfonts and effects are then
  // read from here on, on threads of their own, while the window is made and painted: that
  // holds the first paint back by a few milliseconds on a busy machine, while the open after
  // the paint no longer waits for the reading, and the first note comes 20 ms or more sooner.
  const bool synthesizerFirst = saved.deviceName == tonewell::SynthDriver::ShownName() ||
                                saved.deviceName == tonewell::StoredSettings{}.deviceName;
  if (synthesizerFirst) devices->PrepareOpen(0);
  const std::uint32_t applicationId = tonewell::ReadApplicationId(settings);
  QApplication::setFont(tonewell::WindowFont());

  tonewell::SystemMidiInput input;
  tonewell::ThreadSleeper sleeper;
  tonewell::QtNotifier notifier;
  tonewell::TForm1 form(
      {*devices, input, sleeper, notifier, std::move(settings), folder, applicationId});
  notifier.SetParent(&form);
  const tonewell::EndSignals endSignals([&form] { form.EndOnSignal(); });
  // Start-up lists the system's MIDI ports right after the window is on screen; their JACK
  // client connects meanwhile, while the window is shown and painted.
  tonewell::JackMidiClient::ConnectAhead();
  form.FormCreate();
  tonewell::TAboutBox aboutBox(&form);
  form.SetAboutBox(&aboutBox);
  return QApplication::exec();
}
