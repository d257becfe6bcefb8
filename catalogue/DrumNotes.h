#pragma once

#include <string_view>

namespace tonewell {

inline constexpr int kFirstDrumNote = 27;  // High Q
inline constexpr int kLastDrumNote = 87;   // Open Surdo
// The note a drum set sounds before any drum note was played: the standard set's snare.
inline constexpr int kFirstDrumSetNote = 38;

// The instrument on a key of a GS drum set, as the standard set's chart names it: the General
// MIDI percussion keys 35 to 81 and the GS additions below and above them. Every set of the
// charts keeps its instruments on these keys; the empty text outside 27 to 87.
std::string_view DrumNoteName(int note);

}  // namespace tonewell
