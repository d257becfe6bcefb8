#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "midi/Sleeper.h"
#include "midi/ports/WinMmCalls.h"

namespace tonewell::testing {

// The system's MIDI devices as a stand-in behind the WinMM call tables, answering each call
// as Windows answers it: unknown handles, bad device ids, unprepared headers, a queue that
// must be empty before a device closes. Exclusive messages are played from the caller's
// memory once their time on the stand-in's clock has come, as a device reads them after the
// call has returned. The clock moves only through the waits of the table (sleep) and
// Advance. One stand-in at a time: the tables reach the one made last.
class FakeWinMm {
 public:
  struct Output {
    std::u16string name;  // whole; the capability record takes its first 32 units
    MMRESULT capsResult = MMSYSERR_NOERROR;
    MMRESULT openResult = MMSYSERR_NOERROR;
    MMRESULT longMsgResult = MMSYSERR_NOERROR;
    std::uint32_t playDelay = 0;  // milliseconds an exclusive message waits in the queue
    bool takesNothing = false;    // plays no exclusive message, however long it is given
  };
  struct Input {
    std::u16string name;
    MMRESULT capsResult = MMSYSERR_NOERROR;
    MMRESULT openResult = MMSYSERR_NOERROR;
  };

  FakeWinMm();
  ~FakeWinMm();
  FakeWinMm(const FakeWinMm&) = delete;
  FakeWinMm& operator=(const FakeWinMm&) = delete;

  static const WinMmOutputCalls& OutputCalls();
  static const WinMmInputCalls& InputCalls();

  std::vector<Output> outputs;
  std::vector<Input> inputs;

  // What the devices received and did, in order: "0: 90 3C 64", "0: F0 41 ... F7",
  // "0: reset", "0: close"; the mapper is "mapper".
  std::vector<std::string> wire;
  std::uint32_t slept = 0;  // milliseconds waited through the table

  void Advance(std::uint32_t milliseconds);
  // The port's fixed waits, passing on the stand-in's clock.
  class ClockSleeper final : public Sleeper {
   public:
    explicit ClockSleeper(FakeWinMm& fake) : fake_(fake) {}
    void Sleep(int milliseconds) override { fake_.Advance(static_cast<std::uint32_t>(milliseconds)); }

   private:
    FakeWinMm& fake_;
  };
  int OpenOutputs() const { return static_cast<int>(openOutputs_.size()); }
  int OpenInputs() const { return static_cast<int>(openInputs_.size()); }
  // A message from the keyboard at input `device`, delivered as the system delivers it: on a
  // thread of its own, to an input that is open and started. Whether it was delivered.
  bool Arrive(std::size_t device, DWORD message, UINT kind = MIM_DATA);

 private:
  struct OpenOutput {
    std::string line;  // the device's name in the wire log
    std::uint32_t device;
    struct Queued {
      MIDIHDR* header;
      std::uint64_t due;
    };
    std::deque<Queued> queue;
  };
  struct OpenInput {
    std::size_t device;
    DWORD_PTR callback;
    DWORD_PTR instance;
    bool started = false;
  };

  static FakeWinMm& Current();
  OpenOutput* FindOutput(HMIDIOUT handle);
  OpenInput* FindInput(HMIDIIN handle);
  bool Plays(const OpenOutput& output) const;
  void PlayDue();
  void Record(const OpenOutput& output, const std::string& what);
  void Tell(HMIDIIN handle, const OpenInput& input, UINT kind, DWORD_PTR first);

  // The table's functions.
  static UINT WINAPI OutNumDevs();
  static MMRESULT WINAPI OutCaps(UINT_PTR device, LPMIDIOUTCAPSW caps, UINT size);
  static MMRESULT WINAPI OutOpen(LPHMIDIOUT handle, UINT device, DWORD_PTR, DWORD_PTR, DWORD);
  static MMRESULT WINAPI OutClose(HMIDIOUT handle);
  static MMRESULT WINAPI OutReset(HMIDIOUT handle);
  static MMRESULT WINAPI OutShort(HMIDIOUT handle, DWORD message);
  static MMRESULT WINAPI OutPrepare(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  static MMRESULT WINAPI OutUnprepare(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  static MMRESULT WINAPI OutLong(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  static VOID WINAPI Wait(DWORD milliseconds);
  static UINT WINAPI InNumDevs();
  static MMRESULT WINAPI InCaps(UINT_PTR device, LPMIDIINCAPSW caps, UINT size);
  static MMRESULT WINAPI InOpen(LPHMIDIIN handle, UINT device, DWORD_PTR callback,
                                DWORD_PTR instance, DWORD flags);
  static MMRESULT WINAPI InStart(HMIDIIN handle);
  static MMRESULT WINAPI InStop(HMIDIIN handle);
  static MMRESULT WINAPI InReset(HMIDIIN handle);
  static MMRESULT WINAPI InClose(HMIDIIN handle);

  std::uint64_t now_ = 0;
  std::map<HMIDIOUT, std::unique_ptr<OpenOutput>> openOutputs_;
  std::map<HMIDIIN, std::unique_ptr<OpenInput>> openInputs_;
  FakeWinMm* previous_;
};

}  // namespace tonewell::testing
