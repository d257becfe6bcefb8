#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

struct _XDisplay;

namespace tonewell::testing {

// What the X server did with the windows that stand on the screen itself (a program's
// window without a window manager, its frame with one), recorded from the moment this is
// made on a connection of its own: the server tells of every such window being created,
// moved, resized and mapped, so nothing that was on screen only briefly is missed.
class XTopLevels {
 public:
  struct Outer {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Outer&) const = default;
    friend void PrintTo(const Outer& o, std::ostream* out) {
      *out << o.width << "x" << o.height << "+" << o.x << "+" << o.y;
    }
  };

  // Connects to `display`, ":12"; an empty name means $DISPLAY.
  explicit XTopLevels(const std::string& display = {});
  ~XTopLevels();
  XTopLevels(const XTopLevels&) = delete;
  XTopLevels& operator=(const XTopLevels&) = delete;

  bool Ready() const { return display_ != nullptr; }

  // The outer rectangles, border included, that the screen showed of the window standing
  // on it that holds `window`: the one it had when first mapped, then each it was given
  // while mapped, in order.
  std::vector<Outer> Shown(unsigned long window);

 private:
  struct Record {
    Outer outer{};
    bool mapped = false;
    std::vector<Outer> shown;
  };

  void TakeEvents();

  ::_XDisplay* display_ = nullptr;
  std::map<unsigned long, Record> records_;
};

}  // namespace tonewell::testing
