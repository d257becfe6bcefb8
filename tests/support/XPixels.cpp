/*
 * Reads back what an X server shows: pixels of a window, the top-level windows, whether one is an
 * ordinary application window, and the frame around it. Every method queries the server afresh
 * over the one connection, so a window can vanish between two calls. Failed requests then show up
 * as zero or null results, which the methods turn into an empty or negative answer.
 */
#include "XPixels.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "XTree.h"

namespace tonewell::testing {
namespace {

// A window may go between listing it and reading it; the error that follows is expected.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XPixels::XPixels(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
  // Xlib's default handler ends the process on such an error. The handler is shared by the whole
  // process, so this one also serves other connections and stays after this object is gone.
  if (display_ != nullptr) XSetErrorHandler(IgnoreErrors);
}

XPixels::~XPixels() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<std::uint32_t> XPixels::Read(unsigned long window, int x, int y, int width,
                                         int height) {
  std::vector<std::uint32_t> pixels;
  if (display_ == nullptr || width <= 0 || height <= 0) return pixels;
  XWindowAttributes attributes{};
  // Checked before the image is fetched because XGetImage fails on a window that is not viewable.
  if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return pixels;
  }
  XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // Also reached when the rectangle reaches outside the window, which the server refuses.
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Keeps the low 24 bits, so 0xFF102030 becomes 0x102030 and values compare equal whatever
      // the top byte holds.
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return pixels;
}

std::vector<XPixels::Window> XPixels::ShownTopLevels() {
  std::vector<Window> shown;
  if (display_ == nullptr) return shown;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  // The server lists children in stacking order, bottom first, and the loop keeps that order.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    return shown;
  }
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    // An InputOnly window can be viewable yet has nothing to show, so it is left out.
    if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
      shown.push_back({children[i], attributes.width, attributes.height, attributes.x, attributes.y});
    }
  }
  if (children != nullptr) XFree(children);
  return shown;
}

bool XPixels::ApplicationWindow(unsigned long window) {
  if (display_ == nullptr) return false;
  ::Window over = 0;
  if (XGetTransientForHint(display_, window, &over) != 0 && over != 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The first type is the one the program prefers; those after it are fallbacks.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), 0, 1,
                         False, XA_ATOM, &type, &format, &count, &left, &data) != Success) {
    return false;
  }
  // A count of 0 means the property is unset. Xlib hands back 32-bit items as longs, the size of
  // an Atom, hence the cast.
  const bool normal = count == 0 || (format == 32 && *reinterpret_cast<Atom*>(data) ==
                                                         XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NORMAL", False));
  if (data != nullptr) XFree(data);
  return normal;
}

std::optional<XPixels::Frame> XPixels::FrameOf(unsigned long window) {
  if (display_ == nullptr) return std::nullopt;
  const unsigned long frame = StandingWindow(display_, window);
  XWindowAttributes attributes{};
  // Zero or the window itself means there is no frame around it.
  if (frame == 0 || frame == window || XGetWindowAttributes(display_, frame, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  int x = 0;
  int y = 0;
  ::Window child = 0;
  // Maps the window's corner into the frame: a 1-pixel border under a 20-pixel title would give 1,
  // 20.
  XTranslateCoordinates(display_, window, frame, 0, 0, &x, &y, &child);
  return Frame{{frame, attributes.width, attributes.height}, x, y};
}

}  // namespace tonewell::testing
