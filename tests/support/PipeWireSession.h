#pragma once

// Header only, as JackServer.h, which starts it in place of jackd.
#include <dlfcn.h>
#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tonewell::testing {

// Whether the program can be run from a folder of PATH.
inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// PipeWire serving as the JACK server, as on most current desktops, for a test of its own:
// a private session bus, PipeWire with a null sink that drives its graph, and WirePlumber,
// each with its runtime folder, configuration and state in a folder of the test's, so that
// nothing of the machine's own session is seen or touched. JACK clients of the process reach
// it through PipeWire's libjack, which the test program loads in place of JACK's own when
// LD_LIBRARY_PATH leads to its folder (as pw-jack sets it).
class PipeWireSession {
 public:
  // Whether this run of the test program is the one on PipeWire: its libjack is PipeWire's.
  static bool Chosen() {
    Dl_info library{};
    return dladdr(reinterpret_cast<void*>(&jack_client_open), &library) != 0 &&
           library.dli_fname != nullptr && std::strstr(library.dli_fname, "/pipewire") != nullptr;
  }
  static bool Installed() {
    for (const char* program : {"pipewire", "wireplumber", "dbus-daemon"}) {
      if (!OnPath(program)) return false;
    }
    return true;
  }

  PipeWireSession() = default;
  ~PipeWireSession() { Stop(SIGTERM); }
  PipeWireSession(const PipeWireSession&) = delete;
  PipeWireSession& operator=(const PipeWireSession&) = delete;

  // Starts the bus, PipeWire (its graph at 48 kHz, `periodFrames` a period) and WirePlumber,
  // and points the process's JACK clients at it; false with the reason in `failure`.
  bool Start(int periodFrames, std::string& failure) {
    char folder[] = "/tmp/tonewell-pipewire-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      failure = "no folder for the PipeWire session: " + std::string(std::strerror(errno));
      return false;
    }
    folder_ = folder;
    const std::string run = folder_ + "/run", config = folder_ + "/config";
    namespace fs = std::filesystem;
    fs::create_directories(config + "/pipewire/pipewire.conf.d");
    fs::create_directories(folder_ + "/state");
    fs::create_directories(folder_ + "/data");
    mkdir(run.c_str(), 0700);
    // The null sink is the graph's driver: JACK clients run in its periods.
    std::ofstream(config + "/pipewire/pipewire.conf.d/tonewell-null-sink.conf")
        << "context.properties = {\n"
        << "  default.clock.rate = 48000\n"
        << "  default.clock.quantum = " << periodFrames << "\n"
        << "  default.clock.min-quantum = " << periodFrames << "\n"
        << "  default.clock.max-quantum = " << periodFrames << "\n"
        << "}\n"
        << "context.objects = [\n"
        << "  { factory = adapter\n"
        << "    args = {\n"
        << "      factory.name = support.null-audio-sink\n"
        << "      node.name = tonewell-null-sink\n"
        << "      media.class = Audio/Sink\n"
        << "      audio.position = [ FL FR ]\n"
        << "    }\n"
        << "  }\n"
        << "]\n";
    const std::string bus = "unix:path=" + run + "/bus";
    environment_ = {"XDG_RUNTIME_DIR=" + run,          "PIPEWIRE_RUNTIME_DIR=" + run,
                    "XDG_CONFIG_HOME=" + config,       "XDG_STATE_HOME=" + folder_ + "/state",
                    "XDG_DATA_HOME=" + folder_ + "/data", "DBUS_SESSION_BUS_ADDRESS=" + bus};
    if (!Spawn(bus_, "bus", {"dbus-daemon", "--session", "--nofork", "--nopidfile",
                             "--address=" + bus},
               failure) ||
        !AwaitFile(run + "/bus", bus_, "the session bus", failure) ||
        !Spawn(pipewire_, "pipewire", {"pipewire"}, failure) ||
        !AwaitFile(run + "/pipewire-0", pipewire_, "PipeWire", failure) ||
        !Spawn(wireplumber_, "wireplumber", {"wireplumber"}, failure)) {
      Stop(SIGKILL);
      return false;
    }
    setenv("PIPEWIRE_RUNTIME_DIR", run.c_str(), 1);
    return true;
  }

  // Ends WirePlumber, PipeWire (with `signal`) and the bus, and removes the folder.
  void Stop(int signal) {
    End(wireplumber_, SIGTERM);
    End(pipewire_, signal);
    End(bus_, SIGTERM);
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }
  // Holds PipeWire still, or lets it run again.
  void Pause(bool paused) {
    if (pipewire_ > 0) kill(pipewire_, paused ? SIGSTOP : SIGCONT);
  }
  // What the session's programs wrote, for a failure message.
  std::string Logs() const {
    std::string words;
    for (const char* name : {"bus", "pipewire", "wireplumber"}) {
      std::ifstream file(folder_ + "/" + name + ".log");
      std::string line, last;
      while (std::getline(file, line)) {
        if (!line.empty()) last = line;
      }
      if (!last.empty()) words += std::string(words.empty() ? "" : " / ") + name + ": " + last;
    }
    return words.empty() ? "they wrote nothing" : words;
  }

 private:
  // Runs `args` with the session's environment, its output in the folder's `name`.log; the
  // program ends with the test even when the test crashes.
  bool Spawn(pid_t& pid, const std::string& name, std::vector<std::string> args,
             std::string& failure) {
    args.insert(args.begin(), {"setpriv", "--pdeathsig", "TERM"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment_;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool overridden = false;
      for (const std::string& own : environment_) {
        overridden = overridden || entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
      }
      if (!overridden) variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string log = folder_ + "/" + name + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid = -1;
      failure = args[3] + " could not be run: " + std::strerror(spawned);
      return false;
    }
    return true;
  }

  // Waits until the program has made its socket, or has ended.
  bool AwaitFile(const std::string& path, pid_t& pid, const std::string& what,
                 std::string& failure) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (access(path.c_str(), F_OK) == 0) return true;
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        failure = what + " ended at its start: " + Logs();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    failure = what + " made no socket within 10 s: " + Logs();
    return false;
  }

  static void End(pid_t& pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    kill(pid, SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }

  std::string folder_;
  std::vector<std::string> environment_;
  pid_t bus_ = -1;
  pid_t pipewire_ = -1;
  pid_t wireplumber_ = -1;
};

}  // namespace tonewell::testing
