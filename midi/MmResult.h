#pragma once

#include <cstdint>

namespace tonewell {

// Result codes of the MIDI output calls, numbered as the Windows multimedia API numbers
// them: the number chooses the message the user sees, so it must not change.
enum class MmResult : std::uint32_t {
  NoError = 0,
  Error = 1,             // MMSYSERR_ERROR
  BadDeviceId = 2,       // MMSYSERR_BADDEVICEID
  NotEnabled = 3,        // MMSYSERR_NOTENABLED
  Allocated = 4,         // MMSYSERR_ALLOCATED
  InvalidHandle = 5,     // MMSYSERR_INVALHANDLE
  NoDriver = 6,          // MMSYSERR_NODRIVER
  NoMemory = 7,          // MMSYSERR_NOMEM
  NotSupported = 8,      // MMSYSERR_NOTSUPPORTED
  BadErrorNumber = 9,    // MMSYSERR_BADERRNUM
  InvalidFlag = 10,      // MMSYSERR_INVALFLAG
  InvalidParam = 11,     // MMSYSERR_INVALPARAM
  HandleBusy = 12,       // MMSYSERR_HANDLEBUSY
  InvalidAlias = 13,     // MMSYSERR_INVALIDALIAS
  LastError = 21,        // MMSYSERR_LASTERROR
  Unprepared = 64,       // MIDIERR_UNPREPARED
  StillPlaying = 65,     // MIDIERR_STILLPLAYING
  NotReady = 67,         // MIDIERR_NOTREADY
};

constexpr std::uint32_t Code(MmResult r) { return static_cast<std::uint32_t>(r); }
constexpr MmResult FromCode(std::uint32_t code) { return static_cast<MmResult>(code); }

}  // namespace tonewell
