/*
 * Stores references to the port, player state and status sink.
 */
#include "shaping/EffectButtons.h"

namespace tonewell {

EffectButtons::EffectButtons(QWidget*, MidiPort& port, PlayerState& state, StatusSink& status)
    : port_(port), state_(state), status_(status) {}

}  // namespace tonewell
