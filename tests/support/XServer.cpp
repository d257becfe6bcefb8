#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tonewell::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReadyWithin = std::chrono::seconds(10);
// A window manager on a busy machine may take long over its start after it has announced
// itself.
constexpr auto kFramingWithin = std::chrono::seconds(20);

// Whether a window manager has announced itself on the root window, as the desktop
// standards ask of one that is ready to manage windows.
bool WindowManagerRunning(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool present = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return present;
}

// Whether the window manager frames a window of ours within the time. It announces itself
// early in its start and drops the requests that reach it before it has finished, so a
// window mapped then would never be shown; the probe asks again until it is framed.
bool FramesAWindow(Display* display) {
  const auto deadline = Clock::now() + kFramingWithin;
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XSelectInput(display, probe, StructureNotifyMask);
  bool framed = false;
  auto askAgain = Clock::now();
  XEvent event;
  while (!framed && Clock::now() < deadline) {
    if (Clock::now() >= askAgain) {
      XMapWindow(display, probe);
      XFlush(display);
      askAgain = Clock::now() + std::chrono::milliseconds(200);
    }
    if (XPending(display) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    XNextEvent(display, &event);
    framed = event.type == ReparentNotify && event.xreparent.window == probe;
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return framed;
}

}  // namespace

bool XServer::Start(const Options& options) {
  Stop();
  error_.clear();
  if (!StartServer(options)) return false;
  if (options.windowManager && !StartWindowManager()) {
    Stop();
    return false;
  }
  return true;
}

bool XServer::StartServer(const Options& options) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "no pipe for the display number";
    return false;
  }
  const std::string screen =
      std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                      screen, "-nolisten", "tcp", "-noreset"},
                                     {}, {fds[1]});
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    error_ = "Xvfb could not be started";
    return false;
  }
  // The server writes its display number once it takes connections.
  std::string number;
  const auto deadline = Clock::now() + kReadyWithin;
  while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
    pollfd waiting{fds[0], POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    server_.Stop();
    error_ = "Xvfb did not report a display";
    return false;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

bool XServer::StartWindowManager() {
  Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) {
    error_ = "no connection to " + display_;
    return false;
  }
  bool ready = false;
  if (windowManager_.Start({"openbox", "--sm-disable"}, {"DISPLAY=" + display_})) {
    const auto deadline = Clock::now() + kReadyWithin;
    while (!ready && Clock::now() < deadline && !windowManager_.Exited()) {
      ready = WindowManagerRunning(display);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ready = ready && FramesAWindow(display);
  }
  XCloseDisplay(display);
  if (!ready) error_ = "the window manager did not come up on " + display_;
  return ready;
}

void XServer::Stop() {
  windowManager_.Stop();
  server_.Stop();
  display_.clear();
}

}  // namespace tonewell::testing
