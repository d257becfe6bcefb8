#pragma once

#include <string>

#include "ChildProcess.h"

namespace tonewell::testing {

// An X server of the test's own: Xvfb on a display number that the server picks among the
// free ones (-displayfd), so that any number of runs can have one at a time, optionally
// with a window manager that frames, places and focuses windows as on a desktop. Both are
// ended by their process ids.
class XServer {
 public:
  struct Options {
    int width = 1280;
    int height = 1024;
    bool windowManager = false;
  };

  static bool Installed() { return ChildProcess::OnPath("Xvfb"); }
  static bool WindowManagerInstalled() { return ChildProcess::OnPath("openbox"); }

  XServer() = default;
  ~XServer() { Stop(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts the server, and the window manager if asked, and waits until both are ready;
  // false, with the reason in error(), when they are not within seconds.
  bool Start(const Options& options);
  void Stop();

  // The display name, ":12", for DISPLAY and XOpenDisplay.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  bool StartServer(const Options& options);
  bool StartWindowManager();

  ChildProcess server_;
  ChildProcess windowManager_;
  std::string display_;
  std::string error_;
};

}  // namespace tonewell::testing
