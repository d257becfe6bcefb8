#pragma once

namespace tonewell {

// A held key must sound once, however long the window system repeats it. On X11 the server
// repeats a held key as a release and a press; Qt marks such a pair as a repeat only when
// the press is already in its queue as it handles the release, which on a busy machine it
// often is not, and the release then ends the note. Asked for detectable auto-repeat, the
// server sends this program the repeats as presses alone, so a release is always real.
// Elsewhere (Windows, macOS, Wayland, no display) repeats come as presses already and
// nothing is asked.
void RequestDetectableAutoRepeat();

}  // namespace tonewell
