/*
 * Runs one helper program at a time, started with posix_spawnp and watched by polling waitpid. The
 * state shared by the methods is `pid_`: positive while there is a child not yet reaped, -1
 * otherwise. Whichever method reaps the child sets it back to -1, because the system may then give
 * the number to another process. Start ends an earlier child first, and Stop may be called at any
 * time, also after the child has gone.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace tonewell::testing {
namespace {

// Looks every 10 ms. True means the child has been reaped and its status dropped, so the pid must
// not be waited for or signalled again.
bool ExitedWithin(pid_t pid, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// This process's environment with `added` laid over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> merged = added;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name keeps its '=', so that an added "PATH=" does not also replace an entry such as
    // "PATHS=".
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool overridden = std::any_of(added.begin(), added.end(), [&](const std::string& a) {
      return a.compare(0, name.size(), name) == 0;
    });
    if (!overridden) merged.push_back(text);
  }
  return merged;
}

// The pointers lead into the strings themselves, which must outlive them and stay unchanged. The
// null at the end is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment,
                         const std::vector<int>& inherited) {
  // Without this the old pid would be overwritten and its process left unreaped.
  Stop();
  // The child ends with the test even when the test crashes, so that no X server or window
  // manager is left behind on the machine.
  std::vector<std::string> argStrings = {"setpriv", "--pdeathsig", "TERM"};
  // setpriv replaces itself with the program, so `pid_` is the program's own. A program that
  // cannot be run therefore shows as an early exit, not as a failed spawn.
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = MergedEnvironment(environment);
  std::vector<char*> argv = Pointers(argStrings);
  std::vector<char*> envp = Pointers(envStrings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A descriptor opened with close-on-exec stays open in the child once it is duplicated
  // onto itself.
  for (int fd : inherited) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // After a failed spawn the content of `pid_` is unspecified.
  if (spawned != 0) pid_ = -1;
  return pid_ > 0;
}

void ChildProcess::Stop() {
  // Also keeps -1 away from kill, which would take it as every process this one may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!ExitedWithin(pid_, std::chrono::seconds(5))) {
    // SIGKILL cannot be caught or ignored, so the wait below needs no time limit.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

bool ChildProcess::Exited() {
  if (pid_ <= 0) return true;
  if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
  pid_ = -1;
  return true;
}

// Looks at least once, even with a `within` of zero. It gives nothing as well when there is no
// child, for instance after Exited has already reaped it and its status is gone.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds within) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + within;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  // An exit code of 3 gives 3, and an end by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ChildProcess::OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  // For "/usr/bin:/bin" the entries run from 0 to 8 and from 9 to 13, then `start` becomes 14,
  // past the length of 13, and the loop ends.
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace tonewell::testing
