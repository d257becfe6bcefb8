// The built-in synthesizer's module: what SynthModuleDriver loads at the first open.
#include "synth/SynthDriver.h"
#include "synth/SynthModule.h"

namespace tonewell {

extern "C" MidiDriver* tonewell_synth_driver(const char* soundfont) { return new SynthDriver(soundfont); }

extern "C" void tonewell_synth_use_translator(Translator translator) { UseTranslator(translator); }

}  // namespace tonewell
