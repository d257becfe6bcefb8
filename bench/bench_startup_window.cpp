// The real program started as a user starts it, on a virtual display (Xvfb, no window
// manager) with a JACK server on a dummy device for the built-in synthesizer: from the
// process start to its first painted main window, and to the end of start-up painted in the
// status bar. Two peers are started the same way on the same display and server in the same
// run, in turns with Tonewell: a bare Qt window of Tonewell's size, the floor that Qt and
// the window system set, and a reference keyboard program (Debian's vmpk, when installed).
//
// What is on screen is read from the X server, so a paint still held in a program counts
// only once the server has it. A program's main window is the first of its own windows (no
// splash screen, no dialog) that is no longer one flat colour; start-up has ended once panel
// 0 of the status bar shows what it shows at the end (after "起動完了" start-up writes
// "DLLが見つかりません" at once when the advertising component is missing, so this moment is
// at most that one write later).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "XPixels.h"
#include "XServer.h"
#include "tests/support/JackServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tonewell::testing::ChildProcess;
using tonewell::testing::XPixels;

constexpr int kRuns = 7;
// Panel 0 of the status bar: 400 pixels from the left, in the bar 21 pixels high at the
// bottom of the window; the clock beside it is left out.
constexpr int kStatusWidth = 390;
constexpr int kStatusHeight = 21;
constexpr auto kSettled = std::chrono::milliseconds(1500);
constexpr auto kGiveUp = std::chrono::seconds(15);

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

bool Flat(const std::vector<std::uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
}

struct Timings {
  double window = -1;  // ms to the first painted main window
  double ready = -1;   // ms to the last status text of start-up on screen
};

// A folder of the run's own, so that each start is a first start: Tonewell keeps its
// settings beside its executable, so a copy of it (and of the synthesizer's module beside
// it) is run from there; the reference program
// gets the folder as its home.
class Sandbox {
 public:
  Sandbox() : folder_(fs::temp_directory_path() / ("tonewell-bench-window-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "home");
  }
  ~Sandbox() { fs::remove_all(folder_); }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  std::string Program() {
    const fs::path copy = folder_ / "tonewell";
    fs::copy_file(TONEWELL_PROGRAM, copy, fs::copy_options::overwrite_existing);
    // The built-in synthesizer's module and its insertion plugin go with it, as they are
    // looked for beside the program.
    for (const fs::path& beside :
         {fs::path(TONEWELL_SYNTH_MODULE), fs::path(TONEWELL_INSERTION_PLUGIN)}) {
      fs::copy_file(beside, folder_ / beside.filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove(folder_ / "tonewell.ini");
    return copy.string();
  }
  std::string Home() {
    fs::remove_all(folder_ / "home");
    fs::create_directories(folder_ / "home");
    return (folder_ / "home").string();
  }

 private:
  fs::path folder_;
};

// Starts `args` and watches the screen until the program's main window is painted and, when
// `followStatus`, until its status panel has settled.
Timings Watch(XPixels& screen, const std::vector<std::string>& args,
              const std::vector<std::string>& environment, bool followStatus) {
  Timings timings;
  ChildProcess program;
  const Clock::time_point start = Clock::now();
  if (!program.Start(args, environment)) return timings;
  unsigned long window = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> status;
  Clock::time_point statusSince;
  while (Clock::now() - start < kGiveUp && !program.Exited()) {
    const Clock::time_point now = Clock::now();
    if (window == 0) {
      for (const XPixels::Window& shown : screen.ShownTopLevels()) {
        if (!screen.ApplicationWindow(shown.id)) continue;
        const auto pixels = screen.Read(shown.id, 0, 0, shown.width, shown.height);
        if (pixels.empty() || Flat(pixels)) continue;
        timings.window = Milliseconds(now - start);
        window = shown.id;
        width = shown.width;
        height = shown.height;
        break;
      }
      if (window != 0 && !followStatus) break;
    } else {
      auto pixels = screen.Read(window, 0, height - kStatusHeight, std::min(kStatusWidth, width), kStatusHeight);
      if (pixels != status) {
        status = std::move(pixels);
        statusSince = now;
      } else if (now - statusSince > kSettled) {
        timings.ready = Milliseconds(statusSince - start);
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  program.Stop();
  return timings;
}

void BM_StartToPaintedWindowBesidePeers(benchmark::State& state) {
  tonewell::testing::XServer display;
  if (!tonewell::testing::XServer::Installed() || !display.Start({})) {
    state.SkipWithError("no Xvfb for the programs' windows");
    return;
  }
  tonewell::testing::JackServer audio;
  if (!tonewell::testing::JackServer::Installed() || !audio.Start()) {
    state.SkipWithError("no JACK server for the synthesizer's audio");
    return;
  }
  XPixels screen(display.display());
  const bool reference = ChildProcess::OnPath("vmpk");
  Sandbox sandbox;
  const std::vector<std::string> environment = {
      "DISPLAY=" + display.display(), "JACK_DEFAULT_SERVER=" + audio.name(), "QT_QPA_PLATFORM=xcb"};

  std::vector<double> window;
  std::vector<double> ready;
  std::vector<double> bare;
  std::vector<double> vmpk;
  for (auto _ : state) {
    const Timings tonewell = Watch(screen, {sandbox.Program()}, environment, true);
    // The server lets go of a stopped program's clients only after a while, and a client
    // that opens meanwhile waits for it: the next start, whose device list opens one, would
    // pay for this run's end. A client opened and closed here waits instead.
    tonewell::testing::jack_server_detail::TakesClients(audio.name());
    if (tonewell.window < 0 || tonewell.ready < 0) {
      state.SkipWithError("Tonewell's window or its end of start-up never showed");
      return;
    }
    window.push_back(tonewell.window);
    ready.push_back(tonewell.ready);
    state.SetIterationTime(tonewell.window / 1000.0);
    const Timings floor = Watch(screen, {TONEWELL_BARE_WINDOW}, environment, false);
    if (floor.window >= 0) bare.push_back(floor.window);
    if (reference) {
      std::vector<std::string> home = environment;
      const std::string folder = sandbox.Home();
      home.push_back("HOME=" + folder);
      home.push_back("XDG_CONFIG_HOME=" + folder + "/.config");
      const Timings other = Watch(screen, {"vmpk"}, home, false);
      if (other.window >= 0) vmpk.push_back(other.window);
    }
  }
  state.counters["window_ms"] = Median(window);
  state.counters["ready_ms"] = Median(ready);
  if (!bare.empty()) {
    state.counters["bare_window_ms"] = Median(bare);
    // Goal: at most 1.10.
    state.counters["window_to_bare"] = Median(window) / Median(bare);
  }
  if (!vmpk.empty()) {
    const double reference_ms = Median(vmpk);
    state.counters["vmpk_window_ms"] = reference_ms;
    state.counters["window_to_vmpk"] = Median(window) / reference_ms;
    state.counters["ready_to_vmpk"] = Median(ready) / reference_ms;
  } else {
    state.SetLabel("vmpk not installed: no reference (scripts/bench-startup.sh installs it)");
  }
}
BENCHMARK(BM_StartToPaintedWindowBesidePeers)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
