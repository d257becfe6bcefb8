#pragma once

#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

namespace tonewell {

// Moves the output to the device at a list position: silences the old one and ends the notes
// the engine left sounding there, opens the new one, resets it to GS mode and carries the
// chosen temperament over.
void SwitchDevice(MidiPort& port, NoteEngine& engine, int position, PlayerState& state,
                  StatusSink& status, Notifier& notifier);

}  // namespace tonewell
