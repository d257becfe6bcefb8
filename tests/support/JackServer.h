#pragma once

// Header only, so that the benchmarks can start a server too.
#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PipeWireSession.h"

extern char** environ;

namespace tonewell::testing {

// A JACK server of the test's own (dummy backend, 48 kHz, 256 frames unless asked for
// another period) under a name no other run uses. It runs without real-time scheduling unless asked for it: a test that counts on
// every cycle being served on a loaded machine asks, as a musician's setup would. JACK
// clients of this process find it through JACK_DEFAULT_SERVER, which Start sets.
//
// In the runs on PipeWire (PipeWireSession::Chosen) it is a PipeWire session of the test's own
// instead, with the same period; the scheduling is PipeWire's own, and Stop and Pause act on
// it as they do on jackd.
class JackServer {
 public:
  static bool Installed();

  // Normal: no real-time scheduling, and each period starts on time, whether or not every
  // client has finished the one before; MIDI that a late client had not yet read from
  // another's port is then gone, as the other has cleared its port for the new period.
  // Realtime: the same with real-time scheduling, so that clients are seldom late.
  // Synchronous: no real-time scheduling, and the server waits at the end of each period
  // until every client has finished it (jackd --sync, bounded by the server's own timeout),
  // so that a client running late delays the next period instead of losing what was passed
  // on in this one.
  enum class Scheduling { Normal, Realtime, Synchronous };
  explicit JackServer(Scheduling scheduling = Scheduling::Normal, int periodFrames = 256);
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // Starts jackd and waits until it takes clients; false when it does not within seconds,
  // with the reason in failure().
  bool Start();
  // Why the last Start failed: jackd is missing, or it refused with its own words (for
  // example "Too many servers already active"), or it never took a client.
  const std::string& failure() const { return failure_; }
  // Ends the server by its process id with `signal` and waits until it is gone.
  void Stop(int signal);
  // Holds the server still (SIGSTOP) or lets it run again (SIGCONT). Holding it returns only
  // once the server has stopped: the signal takes effect when a thread of the server gets the
  // processor to act on it, the others running on meanwhile, and on a busy machine the server
  // went on passing periods for milliseconds after it.
  void Pause(bool paused);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Scheduling scheduling_;
  int periodFrames_;
  pid_t pid_ = -1;
  std::string failure_;
  PipeWireSession pipewire_;
};

namespace jack_server_detail {

inline void Quiet(const char*) {}

// The server of that name, or the default server for null.
inline bool TakesClients(const char* name) {
  jack_status_t status{};
  jack_client_t* client =
      name == nullptr
          ? jack_client_open("tonewell-probe", JackNoStartServer, &status)
          : jack_client_open("tonewell-probe",
                             static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                             &status, name);
  if (client == nullptr) return false;
  jack_client_close(client);
  return true;
}
inline bool TakesClients(const std::string& name) { return TakesClients(name.c_str()); }

// The last lines jackd wrote, in one line.
inline std::string Words(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  std::string words;
  for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i) {
    words += (words.empty() ? "" : " / ") + lines[i];
  }
  return words.empty() ? "it wrote nothing" : "\"" + words + "\"";
}

inline bool Exited(pid_t pid, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace jack_server_detail

inline bool JackServer::Installed() {
  return PipeWireSession::Chosen() ? PipeWireSession::Installed() : OnPath("jackd");
}

inline JackServer::JackServer(Scheduling scheduling, int periodFrames)
    : scheduling_(scheduling), periodFrames_(periodFrames) {
  static std::atomic<int> count{0};
  name_ = "tonewell-test-" + std::to_string(getpid()) + "-" + std::to_string(count++);
  jack_set_error_function(jack_server_detail::Quiet);
  jack_set_info_function(jack_server_detail::Quiet);
}

inline JackServer::~JackServer() { Stop(SIGTERM); }

inline bool JackServer::Start() {
  failure_.clear();
  if (PipeWireSession::Chosen()) {
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    if (!pipewire_.Start(periodFrames_, failure_)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // PipeWire's libjack takes a server name given to it as the name of another PipeWire
    // daemon (and JACK_DEFAULT_SERVER as nothing at all): its probe asks for none.
    while (std::chrono::steady_clock::now() < deadline) {
      if (jack_server_detail::TakesClients(nullptr)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failure_ = "PipeWire took no JACK client within 10 s: " + pipewire_.Logs();
    pipewire_.Stop(SIGKILL);
    return false;
  }
  if (!Installed()) {
    failure_ = "jackd is not installed (package jackd2)";
    return false;
  }
  setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
  // The server ends with the test even when the test crashes: one left running would hold
  // one of the few server slots JACK has on the machine for good.
  std::vector<std::string> args = {"setpriv", "--pdeathsig", "TERM", "jackd", "-n", name_};
  args.push_back(scheduling_ == Scheduling::Realtime ? "--realtime" : "--no-realtime");
  if (scheduling_ == Scheduling::Synchronous) args.emplace_back("--sync");
  for (const char* a : {"-d", "dummy", "-r", "48000", "-p"}) args.emplace_back(a);
  args.push_back(std::to_string(periodFrames_));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // What jackd says about a failure goes to a file, to be shown when it does not come up.
  // It says it on its error output; its banner, on the standard output, would push those
  // words out of the last lines.
  const std::string log = "/tmp/" + name_ + ".log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    failure_ = "jackd could not be run: " + std::string(std::strerror(spawned));
    return false;
  }
  bool exited = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (jack_server_detail::TakesClients(name_.c_str())) {
      unlink(log.c_str());
      return true;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      exited = true;
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Stop(SIGKILL);
  failure_ = "jackd " + name_ + (exited ? " refused to start: " : " took no client within 10 s: ") +
             jack_server_detail::Words(log);
  unlink(log.c_str());
  return false;
}

inline void JackServer::Pause(bool paused) {
  if (PipeWireSession::Chosen()) pipewire_.Pause(paused);
  if (pid_ <= 0) return;
  kill(pid_, paused ? SIGSTOP : SIGCONT);
  if (!paused) return;
  int status = 0;
  pid_t reported = -1;
  do {
    reported = waitpid(pid_, &status, WUNTRACED);
  } while (reported == -1 && errno == EINTR);
  if (reported == pid_ && !WIFSTOPPED(status)) pid_ = -1;  // it ended instead
}

inline void JackServer::Stop(int signal) {
  if (PipeWireSession::Chosen()) pipewire_.Stop(signal);
  if (pid_ <= 0) return;
  kill(pid_, signal);
  kill(pid_, SIGCONT);  // a paused server takes the signal only once it runs
  if (!jack_server_detail::Exited(pid_, std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

}  // namespace tonewell::testing
