#pragma once

#include <string>

namespace tonewell {

// Panel 0 of the status bar, and the window's message pump for the places where a status
// text must be painted before a long step begins.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void ProcessPendingMessages() = 0;
};

}  // namespace tonewell
