#pragma once

namespace tonewell {

// How an input's thread wakes the user-interface thread: on Windows an event object that
// turns signalled (QWinEventNotifier and WaitForMultipleObjects watch it), elsewhere a
// descriptor that turns readable (an eventfd on Linux; QSocketNotifier and poll watch it).
// Signal neither blocks nor allocates nor takes a lock, so that a thread of the audio system
// may call it; Clear, on the waking side, makes the wake quiet again until the next Signal.
// Signals before a Clear wake once.
class InputWake {
 public:
#ifdef _WIN32
  using Native = void*;  // the event's HANDLE
#else
  using Native = int;    // the descriptor
#endif

  InputWake();
  ~InputWake();
  InputWake(const InputWake&) = delete;
  InputWake& operator=(const InputWake&) = delete;

  void Signal() noexcept;
  void Clear() noexcept;
  // Waits up to `milliseconds` for a Signal since the last Clear; whether one came.
  bool Wait(int milliseconds) const noexcept;
  // What the event loop watches; false when the system could not make one, and then
  // nothing wakes and the input is read only when something else asks.
  Native native() const { return native_; }
  bool valid() const;

 private:
  Native native_;
};

}  // namespace tonewell
