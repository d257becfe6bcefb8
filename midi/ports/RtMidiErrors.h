#pragma once

#include <rtmidi/RtMidi.h>

#include <string>

namespace tonewell {

// RtMidi reports through this instead of throwing or writing to the console; `failed`
// points at a bool that the call which failed looks at afterwards.
inline void NoteRtMidiError(RtMidiError::Type type, const std::string&, void* failed) {
  if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) {
    *static_cast<bool*>(failed) = true;
  }
}

}  // namespace tonewell
