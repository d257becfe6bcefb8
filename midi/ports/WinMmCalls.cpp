/*
 * Fills the two call tables with the addresses of the Windows multimedia functions and Sleep, in
 * the order the structs declare their fields, and turns a device's fixed-width name into a string.
 */
#include "midi/ports/WinMmCalls.h"

#include <array>
#include <string>

#include "midi/Utf16Text.h"

namespace tonewell {

const WinMmOutputCalls& SystemWinMmOutput() {
  // Callers keep a reference to the table, so it is static and outlives the call.
  static const WinMmOutputCalls calls{
      &midiOutGetNumDevs,    &midiOutGetDevCapsW,       &midiOutOpen,
      &midiOutClose,         &midiOutReset,             &midiOutShortMsg,
      &midiOutPrepareHeader, &midiOutUnprepareHeader,   &midiOutLongMsg,
      &Sleep,
  };
  return calls;
}

const WinMmInputCalls& SystemWinMmInput() {
  static const WinMmInputCalls calls{
      &midiInGetNumDevs, &midiInGetDevCapsW, &midiInOpen, &midiInStart,
      &midiInStop,       &midiInReset,       &midiInClose,
  };
  return calls;
}

std::string CapsName(const WCHAR (&name)[MAXPNAMELEN]) {
  std::array<char16_t, MAXPNAMELEN> units{};
  // Copied unit by unit because WCHAR and char16_t are distinct types, though both are 16 bits
  // wide on Windows.
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(name[i]);
  return FixedFieldText(units.data(), units.size());
}

}  // namespace tonewell
