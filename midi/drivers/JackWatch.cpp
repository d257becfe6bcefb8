/*
 * Runs a JACK client whose process callback does nothing but count periods, and meters outgoing
 * bytes against that count. MaySend begins a fresh budget whenever the count has moved, and
 * otherwise spends what is left of the current one. The shutdown callback clears a flag, which
 * ends a waiting MaySend at its next turn.
 */
#include "midi/drivers/JackWatch.h"

#include <jack/jack.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace tonewell {
namespace {

// RtMidi's buffer holds 16384 bytes, each message with four bytes of length before it. A
// quarter of it leaves room for what was written just after the server's last drain.
constexpr std::size_t kUndrainedBudget = 4096;
constexpr std::size_t kLengthBytes = 4;
constexpr auto kCycleWait = std::chrono::milliseconds(100);

void Quiet(const char*) {}

}  // namespace

void QuietJackLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
  });
}

std::unique_ptr<JackWatch> JackWatch::Connect() {
  QuietJackLog();
  std::unique_ptr<JackWatch> watch(new JackWatch);
  jack_status_t status{};
  watch->client_ = jack_client_open("Tonewell watch", JackNoStartServer, &status);
  if (watch->client_ == nullptr) return nullptr;
  jack_on_shutdown(watch->client_, &JackWatch::OnShutdown, watch.get());
  // The callback goes in before activation, because libjack takes a process callback only from a
  // client that is not yet active.
  if (jack_set_process_callback(watch->client_, &JackWatch::OnCycle, watch.get()) != 0 ||
      jack_activate(watch->client_) != 0) {
    return nullptr;
  }
  return watch;
}

JackWatch::~JackWatch() {
  if (client_ == nullptr) return;
  if (alive_.load()) jack_deactivate(client_);
  jack_client_close(client_);
}

int JackWatch::OnCycle(std::uint32_t, void* self) {
  static_cast<JackWatch*>(self)->cycles_.fetch_add(1);
  return 0;
}

void JackWatch::OnShutdown(void* self) { static_cast<JackWatch*>(self)->alive_.store(false); }

bool JackWatch::MaySend(std::size_t bytes) {
  // A three-byte message costs 7, so 585 of them (4095 bytes) fit between two periods and the next
  // one has to wait.
  const std::size_t cost = bytes + kLengthBytes;
  const auto deadline = std::chrono::steady_clock::now() + kCycleWait;
  while (alive_.load()) {
    // Only the count crosses threads; the last count seen and the bytes spent since then belong to
    // the sending side.
    if (const std::uint64_t cycle = cycles_.load(); cycle != seenCycle_) {
      seenCycle_ = cycle;
      sentSinceCycle_ = 0;
    }
    if (sentSinceCycle_ + cost <= kUndrainedBudget) {
      sentSinceCycle_ += cost;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace tonewell
