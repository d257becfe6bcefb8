#pragma once
// What the benchmarks that play into Tonewell on a JACK server share: their own pair of
// clients and the window as a user left it.
#include <jack/jack.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RecordingDriver.h"
#include "app/widgets/TForm1.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiInput.h"
#include "synth/SynthDriver.h"

namespace tonewell::bench {

// A benchmark's two clients, apart, so that the server runs the first (which writes) before
// every way under test and the second (which listens) after them all; and a wake the
// second's callback gives the event loop, which waits on it as it does when idle.
class ClientPair {
 public:
  ClientPair(const char* first, const char* second) : wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    jack_status_t status{};
    first_ = jack_client_open(first, JackNoStartServer, &status);
    second_ = jack_client_open(second, JackNoStartServer, &status);
    if (first_ == nullptr || second_ == nullptr) Close();
  }
  ~ClientPair() {
    Close();
    close(wake_);
  }
  ClientPair(const ClientPair&) = delete;
  ClientPair& operator=(const ClientPair&) = delete;

  // Starts both, their ports registered; closes both when the server refuses either.
  void Activate(JackProcessCallback firstCycle, JackProcessCallback secondCycle, void* arg) {
    if (!ok()) return;
    jack_set_process_callback(first_, firstCycle, arg);
    jack_set_process_callback(second_, secondCycle, arg);
    if (jack_activate(first_) != 0 || jack_activate(second_) != 0) Close();
  }
  // Before what the callbacks use goes.
  void Close() {
    if (first_ != nullptr) jack_client_close(first_);
    if (second_ != nullptr) jack_client_close(second_);
    first_ = second_ = nullptr;
  }
  bool ok() const { return first_ != nullptr && second_ != nullptr; }
  jack_client_t* first() const { return first_; }
  jack_client_t* second() const { return second_; }
  int WakeDescriptor() const { return wake_; }
  // From the second's callback: something has come.
  void Wake() const {
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
  }

 private:
  int wake_;
  jack_client_t* first_ = nullptr;
  jack_client_t* second_ = nullptr;
};

// Tonewell's real main window on Qt's offscreen platform, its device and its MIDI input
// saved in the settings as the user would have left them, started as at a start.
class SavedWindow {
 public:
  SavedWindow(const std::string& device, const std::string& input)
      : devices_(MakeDeviceList(std::make_unique<SynthDriver>(""))) {
    const std::string settings = folder_.filePath(QStringLiteral("tonewell.ini")).toStdString();
    std::ofstream(settings) << "[dev]\ngakki=" << device << "\n"
                            << "[input]\nname=" << input << "\n";
    form_ = std::make_unique<TForm1>(
        FormDependencies{*devices_, input_, sleeper_, notifier_, SettingsFile::Loaded(std::filesystem::path(settings))});
    form_->FormCreate();
    form_->show();
  }
  TForm1& form() { return *form_; }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<MidiDriver> devices_;
  SystemMidiInput input_;
  ThreadSleeper sleeper_;
  testing::RecordingNotifier notifier_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace tonewell::bench
