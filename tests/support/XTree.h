#pragma once

struct _XDisplay;

namespace tonewell::testing {

// The window standing on the screen itself that holds `window`: its frame under a window
// manager, the window itself without one; 0 when it is gone.
unsigned long StandingWindow(::_XDisplay* display, unsigned long window);

}  // namespace tonewell::testing
