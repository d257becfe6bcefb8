#pragma once

#include <string>

// Xlib's connection type, declared here so that the header does not bring in Xlib's macros.
struct _XDisplay;

namespace tonewell::testing {

// Keys and the pointer as a person works them, through the XTest extension of an X
// server: the server sees real device events and does with them what it does with a
// keyboard's (focus, grabs, auto-repeat).
class XInput {
 public:
  // Connects to `display`, ":12"; an empty name means $DISPLAY.
  explicit XInput(const std::string& display = {});
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // False when the server cannot be reached or has no XTest.
  bool Ready() const;

  // The server's own key repeat for every key: on with the delay before the first repeat
  // and the interval between repeats, or off.
  void SetAutoRepeat(bool on, int delayMilliseconds = 250, int intervalMilliseconds = 30);

  // Keys by their X names: "a", "space", "Shift_L", "Tab".
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void MoveTo(int x, int y);
  void ButtonDown(int button = 1);
  void ButtonUp(int button = 1);
  // What a click on a window's close button does: asks the window manager to close the
  // top-level window `window` (_NET_CLOSE_WINDOW), which it does by asking the program.
  void CloseThroughWindowManager(unsigned long window);

 private:
  void Send();

  ::_XDisplay* display_ = nullptr;
  bool xtest_ = false;
};

}  // namespace tonewell::testing
