#pragma once

#include <sys/types.h>

#include <string>

namespace tonewell::testing {

// A JACK server of the test's own (dummy backend, 48 kHz, 256 frames, no real-time
// scheduling) under a name no other run uses. JACK clients of this process find it through
// JACK_DEFAULT_SERVER, which Start sets.
class JackServer {
 public:
  static bool Installed();

  JackServer();
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // Starts jackd and waits until it takes clients; false when it does not within seconds.
  bool Start();
  // Ends the server by its process id with `signal` and waits until it is gone.
  void Stop(int signal);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

}  // namespace tonewell::testing
