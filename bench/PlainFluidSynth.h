#pragma once

// What the benchmarks' plain FluidSynths share: set up as an application would to play the
// same tones the same way as Tonewell's engine.
#include <fluidsynth.h>

#include <string>
#include <vector>

#include "synth/Soundfonts.h"

namespace tonewell::bench {

// The rate, the reverb and the chorus on, GS bank select; the caller deletes them.
inline fluid_settings_t* NewPlainSettings(double sampleRate) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 1);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setstr(settings, "synth.midi-bank-select", "gs");
  return settings;
}

// The system's soundfonts, the last one assigning the programs as in the engine; false when
// there are none or one could not be loaded.
inline bool LoadSystemSoundfonts(fluid_synth_t* synth) {
  const std::vector<std::string> soundfonts = FindSoundfonts("");
  for (std::size_t i = 0; i < soundfonts.size(); ++i) {
    if (fluid_synth_sfload(synth, soundfonts[i].c_str(), i + 1 == soundfonts.size()) ==
        FLUID_FAILED) {
      return false;
    }
  }
  return !soundfonts.empty();
}

}  // namespace tonewell::bench
