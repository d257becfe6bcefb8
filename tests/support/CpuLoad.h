#pragma once

#include <sys/types.h>

#include <cstddef>

#include <vector>

namespace tonewell::testing {

// A busy machine: child processes that do nothing but spin, one per core unless told,
// for as long as the object lives. They are ended by their process ids.
class CpuLoad {
 public:
  explicit CpuLoad(unsigned processes = 0);
  ~CpuLoad();
  CpuLoad(const CpuLoad&) = delete;
  CpuLoad& operator=(const CpuLoad&) = delete;

  std::size_t size() const { return burners_.size(); }

 private:
  std::vector<pid_t> burners_;
};

}  // namespace tonewell::testing
