#pragma once

namespace tonewell {

// The fixed waits of the port and the exclusive senders. They block the calling thread on
// purpose: a module needs the pause before it takes the next message.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int milliseconds) = 0;
};

class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(int milliseconds) override;
};

}  // namespace tonewell
