/*
 * Feeds key, button and pointer events to an X server over a connection that the constructor opens
 * and the destructor closes. The key, button and motion calls do nothing unless the constructor
 * found XTest; auto-repeat and the close request need only the connection. Whatever is sent is
 * followed by an XSync, so the server has processed it before the call returns.
 */
#include "XInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tonewell::testing {

XInput::XInput(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // The null check must come first, as the query needs a connection. A true xtest_ therefore
  // implies an open display_, which is why later methods test xtest_ alone.
  xtest_ = display_ != nullptr && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XInput::~XInput() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool XInput::Ready() const { return xtest_; }

void XInput::SetAutoRepeat(bool on, int delayMilliseconds, int intervalMilliseconds) {
  if (display_ == nullptr) return;
  if (on) {
    XAutoRepeatOn(display_);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, static_cast<unsigned>(delayMilliseconds),
                         static_cast<unsigned>(intervalMilliseconds));
  } else {
    XAutoRepeatOff(display_);
  }
  XSync(display_, False);
}

void XInput::KeyDown(const std::string& key) {
  if (!xtest_) return;
  // XTest presses keycodes, not characters: "a" and "A" give the same key, so a capital needs
  // Shift_L held down around it.
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key.c_str()));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  Send();
}

void XInput::KeyUp(const std::string& key) {
  if (!xtest_) return;
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key.c_str()));
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  Send();
}

void XInput::CloseThroughWindowManager(unsigned long window) {
  if (display_ == nullptr) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = CurrentTime;
  request.xclient.data.l[1] = 2;  // asked for by the user
  // Goes to the root window, where a window manager listens with these masks; the window to close
  // is named only inside the event.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XSync(display_, False);
}

void XInput::MoveTo(int x, int y) {
  if (!xtest_) return;
  // Screen -1 means the one the pointer is on, and x and y count from its root window's corner.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Send();
}

void XInput::ButtonDown(int button) {
  if (!xtest_) return;
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Send();
}

void XInput::ButtonUp(int button) {
  if (!xtest_) return;
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Send();
}

// Waits until the server has taken the event, so that what follows in the test happens
// after it.
void XInput::Send() { XSync(display_, False); }

}  // namespace tonewell::testing
