/*
 * Brackets an exclusive send with two status texts, the second together with clearing the count of
 * sounding notes.
 */
#include "shaping/ExclusiveStatus.h"

namespace tonewell {

void ShowExclusiveSending(StatusSink& status) {
  status.SetStatusText(kExclusiveSending);
  status.ProcessPendingMessages();
}

void ShowExclusiveSent(StatusSink& status, PlayerState& state) {
  status.SetStatusText(kExclusiveSent);
  state.SoundingNotes = 0;
}

}  // namespace tonewell
