/*
 * Keeps the window pointer and references to the player state and note engine; the combo box is
 * not kept.
 */
#include "surfaces/ComputerKeyboard.h"

namespace tonewell {

ComputerKeyboard::ComputerKeyboard(QWidget* window, QComboBox*, PlayerState& state,
                                   NoteEngine& engine)
    : window_(window), state_(state), engine_(engine) {}

void ComputerKeyboard::ClearHeldKeys() {}

}  // namespace tonewell
