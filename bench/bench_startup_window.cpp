// The real program started as a user starts it, on a virtual display (Xvfb, no window
// manager) with a JACK server on a dummy device for the built-in synthesizer: from the
// process start to its first painted main window, to the end of start-up painted in the
// status bar, and to the first sound of the A key tapped from the moment the window shows.
// Two peers are started the same way on the same display and server in the same run, in
// turns with Tonewell: a bare Qt window of Tonewell's size, the floor that Qt and the window
// system set, and a reference keyboard program (Debian's vmpk, when installed), whose first
// key (Z) is heard where its FluidSynth backend plays through the JACK server.
//
// What is on screen is read from the X server, so a paint still held in a program counts
// only once the server has it. A program's main window is the first of its own windows (no
// splash screen, no dialog) that is no longer one flat colour; start-up has ended once panel
// 0 of the status bar shows what it shows at the end (after "起動完了" start-up writes
// "DLLが見つかりません" at once when the advertising component is missing, so this moment is
// at most that one write later). The key is tapped through XTest every few milliseconds from
// the first paint on, with the pointer over the window (without a window manager the
// keyboard goes to the window under it), until a JACK client of the benchmark's own,
// connected to every audio output the program opens, hears anything.
#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "XInput.h"
#include "XPixels.h"
#include "XServer.h"
#include "tests/support/JackServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tonewell::testing::ChildProcess;
using tonewell::testing::XInput;
using tonewell::testing::XPixels;

constexpr int kRuns = 7;
// Panel 0 of the status bar: 400 pixels from the left, in the bar 21 pixels high at the
// bottom of the window; the clock beside it is left out.
constexpr int kStatusWidth = 390;
constexpr int kStatusHeight = 21;
constexpr auto kSettled = std::chrono::milliseconds(1500);
constexpr auto kGiveUp = std::chrono::seconds(15);
constexpr auto kTapEvery = std::chrono::milliseconds(5);
constexpr auto kGiveUpListening = std::chrono::seconds(5);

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
  double window = -1;   // ms to the first painted main window
  double ready = -1;    // ms to the last status text of start-up on screen
  double audible = -1;  // ms to the first sound of the key
};

// A JACK client of the benchmark's own that listens to every audio output of the server's
// other clients and notes when it first hears anything.
class Ear {
 public:
  explicit Ear(const std::string& server) {
    jack_status_t status{};
    client_ = jack_client_open(kName, static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                               &status, server.c_str());
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    input_ = std::string(kName) + ":in";
    jack_set_process_callback(client_, &Ear::OnCycle, this);
    if (jack_activate(client_) != 0) {
      jack_client_close(client_);
      client_ = nullptr;
    }
  }
  ~Ear() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }

  // Forgets what it heard; from now on the first sound counts.
  void Listen() { heard_.store(0); }
  // When it first heard a sound since Listen, or nothing yet.
  std::optional<Clock::time_point> Heard() const {
    const Clock::rep at = heard_.load();
    if (at == 0) return std::nullopt;
    return Clock::time_point(Clock::duration(at));
  }
  // Connects the audio outputs that came up since the last call.
  void Follow() {
    const char** outputs = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (const char** p = outputs; p != nullptr && *p != nullptr; ++p) {
      if (std::string(*p).rfind("system:", 0) == 0) continue;
      if (jack_port_connected_to(jack_port_by_name(client_, *p), input_.c_str()) == 0) {
        jack_connect(client_, *p, input_.c_str());
      }
    }
    jack_free(outputs);
  }

 private:
  static constexpr const char* kName = "TonewellEar";
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* ear = static_cast<Ear*>(self);
    if (ear->heard_.load() != 0) return 0;
    // Every output is mixed into the one input: any sound of any of them is heard.
    const auto* samples = static_cast<const float*>(jack_port_get_buffer(ear->port_, frames));
    for (jack_nframes_t i = 0; i < frames; ++i) {
      if (samples[i] > 1e-4f || samples[i] < -1e-4f) {
        ear->heard_.store(Clock::now().time_since_epoch().count());
        return 0;
      }
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::string input_;
  // Not 0 until the first Listen: nothing is looked for before.
  std::atomic<Clock::rep> heard_{1};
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
// `followStatus`, until its status panel has settled; with a `key`, it taps the key from the
// paint on until `ear` hears it.
Timings Watch(XPixels& screen, XInput& keys, Ear& ear, const std::vector<std::string>& args,
              const std::vector<std::string>& environment, bool followStatus,
              const std::string& key = {}) {
  Timings timings;
  ChildProcess program;
  ear.Listen();
  const Clock::time_point start = Clock::now();
  if (!program.Start(args, environment)) return timings;
  unsigned long window = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> status;
  Clock::time_point statusSince;
  Clock::time_point tapped;
  bool settled = !followStatus;
  bool sounded = key.empty();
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
        if (!sounded) keys.MoveTo(shown.x + width / 2, shown.y + height / 2);
        break;
      }
      if (window != 0 && settled && sounded) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    if (!settled) {
      auto pixels = screen.Read(window, 0, height - kStatusHeight, std::min(kStatusWidth, width), kStatusHeight);
      if (pixels != status) {
        status = std::move(pixels);
        statusSince = now;
      } else if (now - statusSince > kSettled) {
        timings.ready = Milliseconds(statusSince - start);
        settled = true;
      }
    }
    if (!sounded) {
      ear.Follow();
      if (const auto heard = ear.Heard()) {
        timings.audible = Milliseconds(*heard - start);
        sounded = true;
      } else if (now - start > kGiveUpListening) {
        sounded = true;
      } else if (now - tapped >= kTapEvery) {
        keys.KeyUp(key);
        keys.KeyDown(key);
        tapped = now;
      }
    }
    if (settled && sounded) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!key.empty()) keys.KeyUp(key);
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
  XInput keys(display.display());
  Ear ear(audio.name());
  if (!keys.Ready() || !ear.ok()) {
    state.SkipWithError("no XTest on the display, or no JACK client of the benchmark's own");
    return;
  }
  const bool reference = ChildProcess::OnPath("vmpk");
  Sandbox sandbox;
  const std::vector<std::string> environment = {
      "DISPLAY=" + display.display(), "JACK_DEFAULT_SERVER=" + audio.name(), "QT_QPA_PLATFORM=xcb"};

  std::vector<double> window;
  std::vector<double> ready;
  std::vector<double> bare;
  std::vector<double> vmpk;
  std::vector<double> audible;
  std::vector<double> vmpkAudible;
  for (auto _ : state) {
    const Timings tonewell = Watch(screen, keys, ear, {sandbox.Program()}, environment, true, "a");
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
    if (tonewell.audible >= 0) audible.push_back(tonewell.audible);
    state.SetIterationTime(tonewell.window / 1000.0);
    const Timings floor = Watch(screen, keys, ear, {TONEWELL_BARE_WINDOW}, environment, false);
    if (floor.window >= 0) bare.push_back(floor.window);
    if (reference) {
      std::vector<std::string> home = environment;
      const std::string folder = sandbox.Home();
      home.push_back("HOME=" + folder);
      home.push_back("XDG_CONFIG_HOME=" + folder + "/.config");
      const Timings other = Watch(screen, keys, ear, {"vmpk"}, home, false, "z");
      tonewell::testing::jack_server_detail::TakesClients(audio.name());
      if (other.window >= 0) vmpk.push_back(other.window);
      if (other.audible >= 0) vmpkAudible.push_back(other.audible);
    }
  }
  state.counters["window_ms"] = Median(window);
  state.counters["ready_ms"] = Median(ready);
  state.counters["heard_runs"] = static_cast<double>(audible.size());
  if (!audible.empty()) state.counters["audible_ms"] = Median(audible);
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
    state.counters["vmpk_heard_runs"] = static_cast<double>(vmpkAudible.size());
    if (!vmpkAudible.empty() && !audible.empty()) {
      state.counters["vmpk_audible_ms"] = Median(vmpkAudible);
      // Goal: at most 0.70.
      state.counters["audible_to_vmpk"] = Median(audible) / Median(vmpkAudible);
    }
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
