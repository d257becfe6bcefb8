#pragma once

#include "midi/SoundingTones.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace tonewell {

// What FluidSynth plays on a melodic part for every bank select MSB and program, from the
// presets of the soundfonts it has loaded: the preset of the topmost soundfont that has the
// bank and program; where none has it, the capital tone of bank 0, and where that is missing
// too, bank 0's first program, as FluidSynth's own program change falls back. On its drum
// channel (MIDI channel 10) FluidSynth plays the kits of bank 128 whatever the bank select,
// and the standard kit, program 1 there, in place of a kit the soundfonts lack.
SoundingTones ReadSoundingTones(fluid_synth_t* synth);

}  // namespace tonewell
