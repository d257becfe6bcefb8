#include "CpuLoad.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace tonewell::testing {

CpuLoad::CpuLoad(unsigned processes) {
  if (processes == 0) processes = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < processes; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      // The child touches nothing of the parent's: it spins until it is killed.
      volatile unsigned long spin = 0;
      for (;;) spin = spin + 1;
    }
    if (pid > 0) burners_.push_back(pid);
  }
}

CpuLoad::~CpuLoad() {
  for (pid_t pid : burners_) kill(pid, SIGKILL);
  for (pid_t pid : burners_) waitpid(pid, nullptr, 0);
}

}  // namespace tonewell::testing
