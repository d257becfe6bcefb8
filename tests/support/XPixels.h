#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace tonewell::testing {

// What an X server shows, read on a connection of its own: whatever a program has painted
// but not yet sent to the server is not there, just as a person would not see it.
class XPixels {
 public:
  struct Window {
    unsigned long id;
    int width;
    int height;
    int x = 0;  // where it stands on the root window
    int y = 0;
  };

  // Connects to `display`, ":12"; an empty name means $DISPLAY.
  explicit XPixels(const std::string& display = {});
  ~XPixels();
  XPixels(const XPixels&) = delete;
  XPixels& operator=(const XPixels&) = delete;

  bool Ready() const { return display_ != nullptr; }

  // The rectangle of `window` as 0xRRGGBB values row by row, or nothing when the window
  // is not on screen (not mapped, or gone).
  std::vector<std::uint32_t> Read(unsigned long window, int x, int y, int width, int height);
  // The top-level windows on screen, bottom first.
  std::vector<Window> ShownTopLevels();
  // Whether `window` is one of a program's own windows, as opposed to a splash screen
  // shown while it starts or a dialog held over another window: its window type (EWMH) is
  // normal or unset, and it is transient for no other window.
  bool ApplicationWindow(unsigned long window);
  // The frame a window manager has put around `window`, with where the window stands in
  // it, once the frame is on screen; nothing before, and nothing without a window manager.
  struct Frame {
    Window window;
    int clientX;
    int clientY;
  };
  std::optional<Frame> FrameOf(unsigned long window);

 private:
  ::_XDisplay* display_ = nullptr;
};

}  // namespace tonewell::testing
