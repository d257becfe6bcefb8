#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "app/widgets/AdComponent.h"
#include "app/FavoriteSection.h"
#include "app/SettingsFile.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/InputPlayer.h"
#include "midi/MidiDriver.h"
#include "midi/MidiInput.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/DeviceStartup.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/SendLog.h"
#include "midi/Sleeper.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tonewell {

class ComputerKeyboard;
class ControllerPanel;
class DrumSetPage;
class ElidedLabel;
class FrameWatch;
struct StoredSettings;
class Keyboard;
class LinkLabel;
class MapButtons;
class MidiInputChoice;
class PresetButtons;
class ProgramPages;
class TAboutBox;
class Translucency;
class ToneSearchPage;
struct ToneCell;

// What the main window is given from outside: the outputs and inputs, the waits, the
// message boxes and the settings file, already read (the program entry needs it before the
// window).
struct FormDependencies {
  MidiDriver& driver;
  MidiInput& input;
  Sleeper& sleeper;
  Notifier& notifier;
  SettingsFile settings;
  // The advertising component: the folder it is looked for in, and the number it knows
  // this program by.
  std::filesystem::path componentFolder = ProgramFolder();
  std::uint32_t applicationId = kDefaultApplicationId;
};

// The main window: every control, and the handlers that tie them to the note engine and
// the port.
class TForm1 final : public QMainWindow, public StartupView, public NoteView {
  Q_OBJECT

 public:
  explicit TForm1(const FormDependencies& dependencies);
  ~TForm1() override;

  // The start-up sequence. The window is shown first, so that each stage's text is seen
  // and every message box of start-up stands over it.
  void FormCreate();
  // The window is being torn down: the advertising component gets no more menu messages.
  void FormDestroy();
  // The program is asked to end (SIGTERM at logout, SIGINT, SIGHUP): the window closes as its
  // close box closes it, once a message box in the way is closed and start-up is over.
  void EndOnSignal();

  // The version dialog that Label2 opens; made once by the program entry.
  void SetAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }
  void Label2Click();
  void Button257Click();

  // StartupView: panel 0 of the status bar, the device list and the held keys.
  void SetStatusText(const std::string& text) override;
  void ProcessPendingMessages() override;
  void ShowDeviceList(const std::vector<std::string>& names, int chosen) override;
  void ClearHeldKeys() override;

  // NoteView
  void ShowTone(std::string_view toneName, int program, int bank) override;
  void RefreshButtonCaptions() override;
  int SoundControllerPosition(int scrollBar) const override;

  // Makes a tone of the search page the current one: its map's radio button, program and
  // bank, the captions and the picture; the next note plays it.
  void ChooseTone(const ToneCell& cell);

  void ComboBox1Change(int position);
  // Reads the device list again from the system, keeping the open device's entry chosen.
  void RefreshDeviceList();
  void Timer1Timer();

  PlayerState& state() { return state_; }
  MidiPort& port() { return port_; }
  SendLog& sendLog() { return sendLog_; }
  NoteEngine& engine() { return engine_; }
  InputPlayer& inputPlayer() { return inputPlayer_; }
  AdComponent& adComponent() { return adComponent_; }
  QWidget* page(int index) const;

 signals:
  // Every status text as it is written, for whoever needs to follow the stages.
  void statusTextChanged(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
#ifdef Q_OS_WIN
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

 private:
  void BuildLayout();
  void FormClose();
  QLabel* AddLabel(const char* name, const QString& text, int left, int top);
  void ApplyWindowGeometry(const StoredSettings& saved);
  void ShowDeviceNames(const std::vector<std::string>& names);
  // The shown name of the device that is open, also after it has left the list.
  QString OpenDeviceName() const;
  void ShowForStartup();

  FormDependencies deps_;
  // Read whole before start-up and written whole at shutdown, so entries others put there
  // stay.
  SettingsFile& settings_ = deps_.settings;
  FavoriteSection favoriteSection_{settings_};
  // Until start-up has finished, the stages let the window paint but take no input: a key
  // pressed meanwhile plays once the device is ready.
  bool starting_ = false;
  bool endAsked_ = false;
  // Every message to the output goes into the log as the port sends it, whoever sends it.
  SendLog sendLog_;
  StampingSleeper stampingSleeper_{deps_.sleeper, sendLog_};
  MidiPort port_;
  PlayerState state_;
  ToneCatalogue catalogue_;
  NoteEngine engine_;
  // Notes from a MIDI keyboard; every output change and the close go through it, so that
  // none of its notes is left sounding.
  InputPlayer inputPlayer_;
  AdComponent adComponent_{this, *this};

  QWidget* client_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  QComboBox* deviceList_ = nullptr;
  ElidedLabel* toneName_ = nullptr;
  QLabel* programNumber_ = nullptr;
  QLabel* bankNumber_ = nullptr;
  QLabel* programPicture_ = nullptr;
  LinkLabel* versionLink_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  QPushButton* allSoundOffButton_ = nullptr;
  QPushButton* translucencyButton_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* clock_ = nullptr;
  QTimer clockTimer_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<ProgramPages> pages_;
  std::unique_ptr<DrumSetPage> drumSetPage_;
  std::unique_ptr<MapButtons> mapButtons_;
  std::unique_ptr<ComputerKeyboard> computerKeyboard_;
  std::unique_ptr<ControllerPanel> controllerPanel_;
  std::unique_ptr<PresetButtons> effectButtons_;
  std::unique_ptr<PresetButtons> temperamentButtons_;
  std::unique_ptr<Translucency> translucency_;
  FrameWatch* frameWatch_ = nullptr;
  std::unique_ptr<MidiInputChoice> inputChoice_;
  ToneSearchPage* searchPage_ = nullptr;
};

}  // namespace tonewell
