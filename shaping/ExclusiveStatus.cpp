/*
 * Sets the status text around an exclusive send, handling pending messages before it and zeroing
 * the note count after it.
 */
#include "shaping/ExclusiveStatus.h"

namespace tonewell {

void ShowExclusiveSending(StatusSink& status) {
  status.SetStatusText(Translated("Exclusive", kExclusiveSending));
  status.ProcessPendingMessages();
}

void ShowExclusiveSent(StatusSink& status, PlayerState& state) {
  status.SetStatusText(Translated("Exclusive", kExclusiveSent));
  state.SoundingNotes = 0;
}

}  // namespace tonewell
