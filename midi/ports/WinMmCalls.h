#pragma once

// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <string>

namespace tonewell {

// The Windows multimedia MIDI calls the WinMM output and input make, as tables: the program
// fills them with winmm's own functions, the tests with a stand-in device, so that what the
// drivers do with each of the system's answers is tested without a device.
struct WinMmOutputCalls {
  UINT(WINAPI* getNumDevs)();
  MMRESULT(WINAPI* getDevCaps)(UINT_PTR device, LPMIDIOUTCAPSW caps, UINT size);
  MMRESULT(WINAPI* open)(LPHMIDIOUT handle, UINT device, DWORD_PTR callback, DWORD_PTR instance,
                         DWORD flags);
  MMRESULT(WINAPI* close)(HMIDIOUT handle);
  MMRESULT(WINAPI* reset)(HMIDIOUT handle);
  MMRESULT(WINAPI* shortMsg)(HMIDIOUT handle, DWORD message);
  MMRESULT(WINAPI* prepareHeader)(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  MMRESULT(WINAPI* unprepareHeader)(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  MMRESULT(WINAPI* longMsg)(HMIDIOUT handle, LPMIDIHDR header, UINT size);
  // The wait while a device finishes what it was given.
  VOID(WINAPI* sleep)(DWORD milliseconds);
};

struct WinMmInputCalls {
  UINT(WINAPI* getNumDevs)();
  MMRESULT(WINAPI* getDevCaps)(UINT_PTR device, LPMIDIINCAPSW caps, UINT size);
  MMRESULT(WINAPI* open)(LPHMIDIIN handle, UINT device, DWORD_PTR callback, DWORD_PTR instance,
                         DWORD flags);
  MMRESULT(WINAPI* start)(HMIDIIN handle);
  MMRESULT(WINAPI* stop)(HMIDIIN handle);
  MMRESULT(WINAPI* reset)(HMIDIIN handle);
  MMRESULT(WINAPI* close)(HMIDIIN handle);
};

// winmm's own functions.
const WinMmOutputCalls& SystemWinMmOutput();
const WinMmInputCalls& SystemWinMmInput();

// A device's name from its capability record: at most the record's 32 UTF-16 units, up to
// the first NUL, in UTF-8.
std::string CapsName(const WCHAR (&name)[MAXPNAMELEN]);

}  // namespace tonewell
