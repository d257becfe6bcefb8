#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/InputQueue.h"
#include "midi/InputReading.h"
#include "midi/MidiInput.h"
#include "midi/ports/WinMmCalls.h"

namespace tonewell {

// The system's MIDI inputs on Windows, through the multimedia API, named as the system names
// them (equal names numbered, as the other systems' inputs are). The list is read from the
// system each time it is asked for.
//
// The system calls back on a thread of its own, where a message is only read, copied into a
// lock-free queue of fixed size and announced on the wake (SetEvent, one of the few calls the
// system allows there); the user-interface thread takes it with Next. No buffers are given
// to the system, so no exclusive message comes in; the system's own word on a message it
// could not read (MIM_ERROR) is not played.
class WinMmInput final : public MidiInput {
 public:
  explicit WinMmInput(const WinMmInputCalls& calls = SystemWinMmInput());
  ~WinMmInput() override;
  WinMmInput(const WinMmInput&) = delete;
  WinMmInput& operator=(const WinMmInput&) = delete;

  std::vector<std::string> InputNames() override;
  bool Open(const std::string& name) override;
  void Close() override;
  bool OpenInputPresent() override;
  bool Next(InputMessage& message) override;
  InputWake& Wake() override { return wake_; }

 private:
  struct Source {
    UINT device;
    std::string shownName;
  };
  std::vector<Source> ReadSources();
  static void CALLBACK OnEvent(HMIDIIN handle, UINT kind, DWORD_PTR self, DWORD_PTR message,
                               DWORD_PTR time);

  const WinMmInputCalls& calls_;
  // Enough for well over a second of a dense keyboard while the window is busy.
  InputQueue<InputMessage, 4096> queue_;
  InputWake wake_;
  HMIDIIN handle_ = nullptr;
  std::string openName_;
};

}  // namespace tonewell
