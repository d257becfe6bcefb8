#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace tonewell {

// A bounded queue for exactly one producing thread and one consuming thread, with no lock
// and no allocation after construction: a thread of the audio system pushes, the
// user-interface thread pops, and neither ever waits for the other. A push into a full
// queue fails at once.
template <typename T, std::size_t Capacity>
class InputQueue {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "a power of two");
  static_assert(std::atomic<std::size_t>::is_always_lock_free);

 public:
  // From the pushing thread: whether a push would fail now.
  bool Full() const noexcept {
    return tail_.load(std::memory_order_relaxed) - head_.load(std::memory_order_acquire) == Capacity;
  }

  bool TryPush(const T& item) noexcept {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    items_[tail & (Capacity - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  bool TryPop(T& item) noexcept {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = items_[head & (Capacity - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  // Apart, so that the two threads do not share a cache line for their counters.
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
  std::array<T, Capacity> items_{};
};

}  // namespace tonewell
