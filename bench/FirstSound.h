#pragma once

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace tonewell::bench {

// A JACK client that hears what every other client plays: each audio output port that
// appears on the server (the backend's own capture ports aside) is connected to its one
// input as soon as it is seen, and its process callback notes the first period in which the
// sum of them reaches an audible level. It runs in the same cycle as the ports it listens
// to, after them, so a period is heard in the cycle the program rendered it, the same for
// every program.
class FirstSound {
 public:
  using Clock = std::chrono::steady_clock;
  // -60 dBFS: far below a note at an ordinary velocity, far above the exact zeros that a
  // synthesizer renders while nothing sounds.
  static constexpr float kAudible = 0.001f;

  FirstSound() = default;
  ~FirstSound();
  FirstSound(const FirstSound&) = delete;
  FirstSound& operator=(const FirstSound&) = delete;

  // Opens the client on the server `server` and starts connecting; false when it cannot.
  bool Open(const std::string& server);
  // Forgets what was heard so far: the next audible period is the first.
  void Listen();
  // When the first audible period since Listen was heard, if it was.
  std::optional<Clock::time_point> Heard() const;

 private:
  static int Process(jack_nframes_t frames, void* self);
  void ConnectNewOutputs();

  jack_client_t* client_ = nullptr;
  jack_port_t* input_ = nullptr;
  std::atomic<bool> listening_{false};
  std::atomic<Clock::rep> heard_{0};  // steady clock ticks of the first audible period; 0: none
  std::atomic<bool> stop_{false};
  std::thread connector_;
};

}  // namespace tonewell::bench
