// The built-in synthesizer's module: what SynthModuleDriver loads at the first open.
#include "midi/drivers/SynthDriver.h"
#include "midi/drivers/SynthModule.h"

namespace tonewell {

extern "C" MidiDriver* tonewell_synth_driver(const char* soundfont) { return new SynthDriver(soundfont); }

}  // namespace tonewell
