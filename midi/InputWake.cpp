/*
 * Wraps one system object that stays signalled until cleared: an event on Windows, an eventfd
 * elsewhere. The destructor closes it, and if it could not be made, Signal and Clear do nothing
 * and Wait answers false.
 */
#include "midi/InputWake.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace tonewell {

#ifdef _WIN32

// Manual reset, as a descriptor stays readable until it is read.
InputWake::InputWake() : native_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

InputWake::~InputWake() {
  if (valid()) CloseHandle(native_);
}

bool InputWake::valid() const { return native_ != nullptr; }

void InputWake::Signal() noexcept {
  if (valid()) SetEvent(native_);
}

void InputWake::Clear() noexcept {
  if (valid()) ResetEvent(native_);
}

bool InputWake::Wait(int milliseconds) const noexcept {
  return valid() && WaitForSingleObject(native_, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

#else

// Non-blocking, so that Clear returns at once when nothing was signalled, where a plain read would
// wait.
InputWake::InputWake() : native_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

InputWake::~InputWake() {
  if (valid()) close(native_);
}

bool InputWake::valid() const { return native_ >= 0; }

void InputWake::Signal() noexcept {
  const std::uint64_t one = 1;
  if (valid()) (void)!write(native_, &one, sizeof one);
}

void InputWake::Clear() noexcept {
  std::uint64_t count = 0;
  // One read takes the whole count back to zero, so three Signals need only one Clear.
  if (valid()) (void)!read(native_, &count, sizeof count);
}

bool InputWake::Wait(int milliseconds) const noexcept {
  pollfd wake{native_, POLLIN, 0};
  return valid() && poll(&wake, 1, milliseconds) > 0;
}

#endif

}  // namespace tonewell
