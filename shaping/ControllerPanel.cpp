/*
 * Keeps the port and player state by reference and answers 64 for every slider number.
 */
#include "shaping/ControllerPanel.h"

namespace tonewell {

ControllerPanel::ControllerPanel(QWidget*, MidiPort& port, PlayerState& state)
    : port_(port), state_(state) {}

int ControllerPanel::Position(int) const { return 64; }

}  // namespace tonewell
