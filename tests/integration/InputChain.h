#pragma once

// Header only, so that the benchmarks can build the chain too.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/InputPlayer.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/Sleeper.h"
#include "midi/ports/SystemMidiDriver.h"
#include "midi/ports/SystemMidiInput.h"

namespace tonewell::testing {

// Tonewell from a system MIDI input to a system MIDI output, as the window wires it, with
// the calling thread as the user-interface thread: Pump waits on the input's descriptor as
// the window's event loop does and plays what came.
class InputChain {
 public:
  InputChain() { catalogue.BuildToneCatalogue(); }

  // Opens the output listed under that name; false when it is not listed or does not open.
  bool OpenOutput(const std::string& name) {
    const std::vector<std::string> names = port.FillDeviceList();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != name) continue;
      port.CurrentDevice = port.DeviceNumberAt(static_cast<int>(i));
      return port.OpenDevice(port.CurrentDevice) == MmResult::NoError;
    }
    return false;
  }

  // Plays what arrives until `done` holds or the time is up; whether `done` held.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      Pump(std::min<long>(left.count(), 10));
    }
    return true;
  }

  // Waits up to `milliseconds` for the input to wake this thread, then plays what waits.
  // Before it waits, it hands the input's thread the settings, as the window's loop does.
  void Pump(long milliseconds) {
    player.PublishSettings();
    if (input.Wake().Wait(static_cast<int>(milliseconds))) {
      input.Wake().Clear();
      player.PlayWaiting();
    }
  }

  SystemMidiDriver driver;
  ThreadSleeper sleeper;
  MidiPort port{driver, sleeper};
  PlayerState state;
  ToneCatalogue catalogue;
  RecordingView view;
  RecordingStatus status;
  NoteEngine engine{port, state, catalogue, view, status};
  SystemMidiInput input;
  InputPlayer player{input, port, engine};
};

}  // namespace tonewell::testing
