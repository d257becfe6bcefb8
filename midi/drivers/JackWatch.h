#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct _jack_client jack_client_t;

namespace tonewell {

// libjack reports a missing server in several lines on the console; the lists say it in one
// line or not at all.
void QuietJackLog();

// Keeps an eye on the JACK server through a client of its own, so that sends through
// RtMidi's JACK output can be refused in time: once the server is gone nothing drains
// RtMidi's buffer, and a send that finds it full waits for room that never comes.
class JackWatch {
 public:
  // Empty when no JACK server runs (the one JACK_DEFAULT_SERVER names, else the default);
  // never starts one and never writes to the console.
  static std::unique_ptr<JackWatch> Connect();
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  bool Alive() const { return alive_.load(); }
  // Whether a message of `bytes` may go to RtMidi's JACK output now. The bytes count against
  // what the server has drained: should it stop taking them, waits a bounded time for one
  // more cycle and then refuses, long before RtMidi's buffer is full.
  bool MaySend(std::size_t bytes);

 private:
  JackWatch() = default;
  static int OnCycle(std::uint32_t frames, void* self);
  static void OnShutdown(void* self);

  jack_client_t* client_ = nullptr;
  std::atomic<bool> alive_{true};
  std::atomic<std::uint64_t> cycles_{0};
  std::uint64_t seenCycle_ = 0;
  std::size_t sentSinceCycle_ = 0;
};

}  // namespace tonewell
