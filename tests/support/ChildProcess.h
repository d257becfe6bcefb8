#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tonewell::testing {

// A program of the test's own, started with its output thrown away and ended by its
// process id, never by name, so that servers other runs started are left alone.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `args` (looked up on PATH) with `environment` added to this process's own
  // ("NAME=value" entries), keeping the file descriptors in `inherited` open in the child.
  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& environment = {},
             const std::vector<int>& inherited = {});
  // Ends it with SIGTERM, then SIGKILL if it is still there a few seconds later.
  void Stop();
  // Whether it has ended by itself.
  bool Exited();
  // Waits up to `within` for it to end by itself: its exit code, or 128 + the signal that
  // ended it; nothing when it is still running.
  std::optional<int> WaitForExit(std::chrono::milliseconds within);
  pid_t pid() const { return pid_; }

  // Whether `program` is found on PATH.
  static bool OnPath(const std::string& program);

 private:
  pid_t pid_ = -1;
};

}  // namespace tonewell::testing
