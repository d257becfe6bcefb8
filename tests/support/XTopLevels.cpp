/*
 * Keeps a history of the rectangles that root-level windows had while mapped. The constructor
 * subscribes to the root's child events, which wait on the connection until Shown() calls
 * TakeEvents(); that replays them in order into records_, keyed by window id. Shown() then looks
 * up the ancestor that stands on the root.
 */
#include "XTopLevels.h"

#include <X11/Xlib.h>

#include "XTree.h"

namespace tonewell::testing {
namespace {

XTopLevels::Outer OuterOf(int x, int y, int width, int height, int border) {
  // X gives sizes without the border, so it is added on both sides: width 100 with border 2 is
  // 104.
  return {x, y, width + 2 * border, height + 2 * border};
}

}  // namespace

XTopLevels::XTopLevels(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
  if (display_ == nullptr) return;
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // Without this round trip the request could still sit in Xlib's buffer when the test creates its
  // window.
  XSync(display_, False);
}

XTopLevels::~XTopLevels() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void XTopLevels::TakeEvents() {
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case CreateNotify: {
        const XCreateWindowEvent& e = event.xcreatewindow;
        records_[e.window] = {OuterOf(e.x, e.y, e.width, e.height, e.border_width), false, {}};
        break;
      }
      case ConfigureNotify: {
        const XConfigureEvent& e = event.xconfigure;
        Record& record = records_[e.window];
        record.outer = OuterOf(e.x, e.y, e.width, e.height, e.border_width);
        // Changes before mapping only update the current rectangle: a window created at 0,0, moved
        // to 10,20 and then mapped records just 10,20.
        if (record.mapped) record.shown.push_back(record.outer);
        break;
      }
      case MapNotify: {
        Record& record = records_[event.xmap.window];
        record.mapped = true;
        record.shown.push_back(record.outer);
        break;
      }
      case UnmapNotify:
        records_[event.xunmap.window].mapped = false;
        break;
      case ReparentNotify: {
        // A window taken into a frame stands on the screen no more; one given back to the
        // root stands on it at the place it is given.
        const XReparentEvent& e = event.xreparent;
        // The event carries no size, so the last known one is kept.
        Record& record = records_[e.window];
        record.mapped = false;
        record.outer.x = e.x;
        record.outer.y = e.y;
        break;
      }
      default:
        break;
    }
  }
}

std::vector<XTopLevels::Outer> XTopLevels::Shown(unsigned long window) {
  if (display_ == nullptr) return {};
  TakeEvents();
  const auto found = records_.find(StandingWindow(display_, window));
  return found == records_.end() ? std::vector<Outer>() : found->second.shown;
}

}  // namespace tonewell::testing
