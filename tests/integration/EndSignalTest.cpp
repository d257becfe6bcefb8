// The built program ended by a signal, as a desktop session ends it at logout (SIGTERM), a
// terminal with Ctrl+C (SIGINT) or by closing (SIGHUP): it closes as its window's close box
// closes it, writes its settings and exits with 0. It runs on the test program's X server
// from a folder of its own, where it keeps its settings, with no sound server, so that
// start-up shows the built-in synthesizer's failed open in a box.
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "ChildProcess.h"
#include "XPixels.h"

namespace tonewell::testing {
namespace {

namespace fs = std::filesystem;

class EndSignalTest : public ::testing::TestWithParam<int> {
 protected:
  EndSignalTest() : folder_(fs::temp_directory_path() / ("tonewell-signal-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::copy_file(TONEWELL_PROGRAM, folder_ / "tonewell");
  }
  ~EndSignalTest() override { fs::remove_all(folder_); }

  std::string Settings() const {
    QFile file(QString::fromStdString((folder_ / "tonewell.ini").string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }

  // Starts the program and waits until its window is on the server and start-up has had
  // time to come to its box.
  bool StartProgram() {
    std::ofstream(folder_ / "tonewell.ini") << "[window]\nheight = 680\nwidth=780\ntop=40\nleft=30\n[dev]\nmap=2\n";
    const std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=xcb", "HOME=" + folder_.string(),
        "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
        "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
        "JACK_DEFAULT_SERVER=tonewell-none-" + std::to_string(::getpid()), "JACK_NO_START_SERVER=1"};
    if (!program.Start({(folder_ / "tonewell").string()}, environment)) return false;
    XPixels screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const XPixels::Window& shown : screen.ShownTopLevels()) {
        if (shown.width == 780 && shown.height == 680) {
          std::this_thread::sleep_for(std::chrono::seconds(1));
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  ChildProcess program;

 private:
  fs::path folder_;
};

TEST_P(EndSignalTest, ClosesAsTheWindowDoesWritesTheSettingsAndExitsWith0) {
  ASSERT_TRUE(StartProgram()) << "the window never came on screen";
  ASSERT_EQ(::kill(program.pid(), GetParam()), 0);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(15)), 0);
  // Written whole at the close: the entries the file had in Tonewell's own form, and the
  // ones it lacked.
  const std::string settings = Settings();
  for (const char* line : {"height=680\n", "width=780\n", "top=40\n", "left=30\n", "map=2\n",
                           "dev_num=0\n", "gakki=Tonewell 内蔵シンセサイザー\n"}) {
    EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(signal.param == SIGTERM  ? "Term"
                                              : signal.param == SIGINT ? "Int"
                                                                       : "Hup");
                         });

}  // namespace
}  // namespace tonewell::testing
