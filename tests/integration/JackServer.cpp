/*
 * Runs a private jackd as a child process, on the dummy backend and so without sound hardware. The
 * constructor fixes a name from the process id and a counter; Start spawns jackd under it and
 * polls until a probe client gets in, and Stop signals and reaps it. The name outlives a Stop, so
 * a later Start brings the server back under it. pid_ ties the two together: Stop does nothing
 * unless it is above zero.
 */
#include "JackServer.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;

void Quiet(const char*) {}

bool TakesClients(const std::string& name) {
  jack_status_t status{};
  // Without JackNoStartServer a failed probe could launch a server itself.
  jack_client_t* client = jack_client_open(
      "tonewell-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
      name.c_str());
  if (client == nullptr) return false;
  jack_client_close(client);
  return true;
}

bool Exited(pid_t pid, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

}  // namespace

bool JackServer::Installed() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  // "/usr/bin:/bin" gives 0 to 8, then 9 to 13; start becomes 14, past the size, and the loop
  // ends.
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/jackd").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

JackServer::JackServer() {
  static std::atomic<int> count{0};
  name_ = "tonewell-test-" + std::to_string(getpid()) + "-" + std::to_string(count++);
  jack_set_error_function(Quiet);
  jack_set_info_function(Quiet);
}

JackServer::~JackServer() { Stop(SIGTERM); }

bool JackServer::Start() {
  // Clients in this process that name no server now reach this one; the latest Start wins.
  setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
  // 256 frames at 48000 Hz make a period of about 5.3 ms.
  std::vector<std::string> args = {"jackd", "-n", name_,  "--no-realtime", "-d",
                                   "dummy", "-r", "48000", "-p",           "256"};
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (TakesClients(name_)) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(20ms);
  }
  Stop(SIGKILL);
  return false;
}

void JackServer::Stop(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  if (!Exited(pid_, 5s)) {
    // SIGKILL cannot be caught and ends even a stopped process, so the blocking wait returns.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

}  // namespace tonewell::testing
