/*
 * Keeps the player state by reference, so the state must outlive this object.
 */
#include "catalogue/MapButtons.h"

namespace tonewell {

MapButtons::MapButtons(QWidget*, PlayerState& state, std::function<void()> refreshCaptions)
    : state_(state), refreshCaptions_(std::move(refreshCaptions)) {}

void MapButtons::CheckMap(int) {}

}  // namespace tonewell
