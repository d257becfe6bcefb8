/*
 * Stores references to the port, player state, status sink and notifier, owning none of them.
 */
#include "shaping/TemperamentButtons.h"

namespace tonewell {

TemperamentButtons::TemperamentButtons(QWidget*, MidiPort& port, PlayerState& state,
                                       StatusSink& status, Notifier& notifier)
    : port_(port), state_(state), status_(status), notifier_(notifier) {}

}  // namespace tonewell
