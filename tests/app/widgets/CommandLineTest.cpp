// The built program run as a user would start it: from a terminal, with and without a
// display, with the options it knows and one it does not.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tonewell {
namespace {

namespace fs = std::filesystem;

struct Ended {
  int exitCode = -1;  // -1 when it ended by a signal or did not end in time
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's environment without anything that names a display or a platform, and
// with a home and a runtime folder of the test's own, as a desktop session gives, so that
// the program cannot reach a real desktop or the user's settings; `added` is laid over it.
std::vector<std::string> Environment(const fs::path& home, const std::vector<std::string>& added) {
  std::vector<std::string> entries = added;
  entries.push_back("HOME=" + home.string());
  entries.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  entries.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
        name == "HOME" || name == "XDG_CONFIG_HOME" || name == "XDG_RUNTIME_DIR") {
      continue;
    }
    entries.push_back(text);
  }
  return entries;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : folder_(fs::temp_directory_path() / ("tonewell-cli-" + std::to_string(getpid()))) {
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
  }
  ~ProgramTest() override { fs::remove_all(folder_); }

  Ended Start(const std::vector<std::string>& options, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> args{TONEWELL_PROGRAM};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> env = Environment(folder_, environment);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path out = folder_ / "out";
    const fs::path err = folder_ / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ended run;
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return run;
    }
    // The program answers at once in every case here; a window that opened would wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end by itself";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }

  const fs::path folder_;
};

// A display number no X server holds, so that opening it fails as a display that has gone.
int FreeDisplay() {
  for (int n = 4321; n < 4400; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock")) {
      return n;
    }
  }
  return 4399;
}

const std::string kVersion = std::string("Tonewell ") + TONEWELL_VERSION + "\n";

TEST_F(ProgramTest, VersionIsTheBuildsAndNeedsNoDisplay) {
  // Qt's own options are taken by the window system and do not count as unknown.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--version"}, {"-v"}, {"-platform", "offscreen", "--version"}}) {
    SCOPED_TRACE(options.front());
    const Ended run = Start(options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kVersion);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ProgramTest, HelpListsTheOptionsAndNeedsNoDisplay) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const Ended run = Start({option});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind(std::string("Usage: ") + TONEWELL_PROGRAM + " [options]\n", 0), 0u)
        << run.out;
    for (const char* line : {"  -h, --help             Shows these options and exits.\n",
                             "  -v, --version          Shows the version and exits.\n",
                             "  --language <language>  The language of the window, kept for later runs: en\n"}) {
      EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ProgramTest, UnknownOptionPrintsTheUsageAndExitsWith2) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> environment;
  };
  const std::string gone = "DISPLAY=:" + std::to_string(FreeDisplay());
  // With a display and without one: the window system must not stand in the way.
  const Case cases[] = {
      {{"--bogus"}, {"QT_QPA_PLATFORM=offscreen"}},
      {{"-platform", "offscreen", "--bogus"}, {}},
      {{"--bogus"}, {}},
      {{"--bogus"}, {gone}},
      {{"-style", "fusion", "-reverse", "--bogus"}, {gone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    const Ended run = Start(c.options, c.environment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("tonewell: Unknown option 'bogus'.\n\nUsage: "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--version"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(ProgramTest, NoDisplaySaysSoInOneLineAndExitsWith1) {
  const std::string display = ":" + std::to_string(FreeDisplay());
  const std::string unset =
      "Tonewell: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
  struct Case {
    std::vector<std::string> environment;
    std::string line;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {{}, unset, {}},
      {{"DISPLAY=" + display}, "Tonewell: cannot open the display (DISPLAY=" + display + ")\n", {}},
      {{"QT_QPA_PLATFORM=xcb"},
       "Tonewell: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
       "set; QT_QPA_PLATFORM=xcb)\n",
       {}},
      // Qt's own options are no unknown ones.
      {{}, unset, {"-style", "fusion", "-reverse", "-stylesheet=none.qss"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Ended run = Start(c.options, c.environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace tonewell
