/*
 * Checks a wake flag that one thread raises and another waits on: it stays raised until cleared
 * and does not count signals.
 */
#include <gtest/gtest.h>

#include <thread>

#include "midi/InputWake.h"

namespace tonewell {
namespace {

TEST(InputWakeTest, ASignalFromAnotherThreadWakesTheWaiter) {
  InputWake wake;
  ASSERT_TRUE(wake.valid());
  EXPECT_FALSE(wake.Wait(0)) << "woke before any signal";
  std::thread input([&] { wake.Signal(); });
  // The signal may land before or during this wait; since it is held, either order passes.
  EXPECT_TRUE(wake.Wait(10'000));
  input.join();
}

TEST(InputWakeTest, StaysAwakeUntilClearedAndSignalsBeforeAClearWakeOnce) {
  InputWake wake;
  wake.Signal();
  wake.Signal();
  wake.Signal();
  EXPECT_TRUE(wake.Wait(0));
  EXPECT_TRUE(wake.Wait(0)) << "looking must not clear it";
  wake.Clear();
  EXPECT_FALSE(wake.Wait(0)) << "three signals left a second wake behind";
  wake.Signal();
  EXPECT_TRUE(wake.Wait(0));
}

}  // namespace
}  // namespace tonewell
