/*
 * Blocks the calling thread for at least the given milliseconds.
 */
#include "midi/Sleeper.h"

#include <chrono>
#include <thread>

namespace tonewell {

void ThreadSleeper::Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tonewell
