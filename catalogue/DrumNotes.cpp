/*
 * Looks up a drum key's name by position in a fixed table that starts at the lowest named key, so
 * the lookup needs no search and no setup.
 */
#include "catalogue/DrumNotes.h"

#include <array>

namespace tonewell {
namespace {

// Position alone ties a name to its key, so an entry added or dropped shifts every later name. The
// bounds give 87 - 27 + 1 = 61 places; one name too many fails to compile, but one too few
// compiles and leaves the last place empty.
constexpr std::array<std::string_view, kLastDrumNote - kFirstDrumNote + 1> kNames = {
    "High Q",           "Slap",            "Scratch Push",    "Scratch Pull",
    "Sticks",           "Square Click",    "Metronome Click", "Metronome Bell",
    "Kick Drum 2",      "Kick Drum 1",     "Side Stick",      "Snare Drum 1",     // 35-38
    "Hand Clap",        "Snare Drum 2",    "Low Tom 2",       "Closed Hi-hat",    // 39-42
    "Low Tom 1",        "Pedal Hi-hat",    "Mid Tom 2",       "Open Hi-hat",      // 43-46
    "Mid Tom 1",        "High Tom 2",      "Crash Cymbal 1",  "High Tom 1",       // 47-50
    "Ride Cymbal 1",    "Chinese Cymbal",  "Ride Bell",       "Tambourine",       // 51-54
    "Splash Cymbal",    "Cowbell",         "Crash Cymbal 2",  "Vibra-slap",       // 55-58
    "Ride Cymbal 2",    "High Bongo",      "Low Bongo",       "Mute High Conga",  // 59-62
    "Open High Conga",  "Low Conga",       "High Timbale",    "Low Timbale",      // 63-66
    "High Agogo",       "Low Agogo",       "Cabasa",          "Maracas",          // 67-70
    "Short Hi Whistle", "Long Low Whistle", "Short Guiro",    "Long Guiro",       // 71-74
    "Claves",           "High Wood Block", "Low Wood Block",  "Mute Cuica",       // 75-78
    "Open Cuica",       "Mute Triangle",   "Open Triangle",   "Shaker",           // 79-82
    "Jingle Bell",      "Bell Tree",       "Castanets",       "Mute Surdo",       // 83-86
    "Open Surdo",                                                                  // 87
};

}  // namespace

std::string_view DrumNoteName(int note) {
  // Must come before the subtraction below: note 26 would give -1, which the cast turns into a
  // huge index.
  if (note < kFirstDrumNote || note > kLastDrumNote) return {};
  // Note 38 gives index 11, "Snare Drum 1". The view points at a string literal, so callers may
  // keep it.
  return kNames[static_cast<std::size_t>(note - kFirstDrumNote)];
}

}  // namespace tonewell
