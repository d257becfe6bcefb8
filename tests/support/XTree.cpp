/*
 * Climbs from a window parent by parent, asking the server at each level, until the next step
 * would be the root.
 */
#include "XTree.h"

#include <X11/Xlib.h>

namespace tonewell::testing {

unsigned long StandingWindow(Display* display, unsigned long window) {
  const ::Window rootWindow = DefaultRootWindow(display);
  ::Window current = window;
  while (true) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    // The root itself has parent 0, so passing the root returns it.
    if (parent == rootWindow || parent == 0) return current;
    current = parent;
  }
}

}  // namespace tonewell::testing
