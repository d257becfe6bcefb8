#pragma once

#include "midi/PlayerState.h"
#include "midi/StatusSink.h"
#include "midi/UserText.h"

namespace tonewell {

inline constexpr const char* kExclusiveSending = Untranslated("Exclusive", "エクスクルーシブメッセージ送信中");
inline constexpr const char* kExclusiveSent = Untranslated("Exclusive", "エクスクルーシブメッセージ送信完了");

// Painted before an exclusive send begins: its fixed waits block the window, which shows
// nothing new until they are over.
void ShowExclusiveSending(StatusSink& status);

// After an exclusive send. The module may have dropped its notes, so the count starts over;
// the status bar keeps the completion text rather than the count.
void ShowExclusiveSent(StatusSink& status, PlayerState& state);

}  // namespace tonewell
