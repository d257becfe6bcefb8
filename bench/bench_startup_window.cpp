// The real program started as a user starts it, on a virtual display (Xvfb, no window
// manager) with a JACK server on a dummy device for the audio: from the process start to its
// first painted main window, to the end of start-up painted in the status bar, and to the
// first audible note of a key pressed from the moment the window is painted. Two peers are
// started the same way on the same display and server in the same run, in turns with
// Tonewell: a bare Qt window of Tonewell's size (the floor that Qt and the window system
// set), and Debian's vmpk, when installed, playing through its FluidSynth backend on the same
// JACK server with the same General MIDI soundfont.
//
// What is on screen is read from the X server, so a paint still held in a program counts
// only once the server has it. A program's main window is the first of its own windows (no
// splash screen, no dialog) that is no longer one flat colour; start-up has ended once panel
// 0 of the status bar shows what it shows at the end (after "起動完了" start-up writes
// "DLLが見つかりません" at once when the advertising component is missing, so this moment is
// at most that one write later). A note is heard once the program's audio output reaches
// -60 dBFS on the JACK server, read by a client of the benchmark connected to every
// program's output ports (see FirstSound.h): the same server, period and detection for both
// programs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FirstSound.h"
#include "XInput.h"
#include "XPixels.h"
#include "XServer.h"
#include "tests/support/JackServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tonewell::bench::FirstSound;
using tonewell::testing::ChildProcess;
using tonewell::testing::XInput;
using tonewell::testing::XPixels;

constexpr int kRuns = 7;
// A short period, so that when a note is heard is known to within 2.7 ms.
constexpr int kPeriodFrames = 128;
// Panel 0 of the status bar: 400 pixels from the left, in the bar 21 pixels high at the
// bottom of the window; the clock beside it is left out.
constexpr int kStatusWidth = 390;
constexpr int kStatusHeight = 21;
constexpr auto kSettled = std::chrono::milliseconds(1500);
// A key that has played nothing this long after it went down is pressed again, as a person
// would: a program may take a key pressed too early and drop it.
constexpr auto kPressAgain = std::chrono::milliseconds(500);
constexpr auto kGiveUp = std::chrono::seconds(15);
constexpr const char* kGmSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

bool Flat(const std::vector<std::uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
}

// What is watched of a start, besides the window.
enum class Follow { Window, Status, Note };

struct Timings {
  double window = -1;   // ms to the first painted main window
  double ready = -1;    // ms to the last status text of start-up on screen
  double audible = -1;  // ms to the first audible period of the key pressed on the window
  int presses = 0;      // how often the key went down before it was heard
};

// A program started as a user starts it: its command, what it finds in its environment, and
// the key on the computer keyboard that plays a note in it.
struct Program {
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::string key;
};

// A folder of the run's own, so that each start is a first start: Tonewell keeps its
// settings beside its executable, so a copy of it (and of the synthesizer's module beside
// it) is run from there; vmpk gets the folder as its home, with a settings file that only
// chooses its output.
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
  // vmpk's home for one start: its FluidSynth backend, on the JACK server, with the same
  // General MIDI soundfont as Tonewell's built-in synthesizer; everything else its defaults.
  std::string ReferenceHome() {
    fs::remove_all(folder_ / "home");
    const fs::path settings = folder_ / "home" / ".config" / "vmpk.sourceforge.net";
    fs::create_directories(settings);
    std::ofstream(settings / "VMPK.conf") << "[Connections]\n"
                                             "OutputDriver=FluidSynth\n"
                                             "OutPort=FluidSynth\n"
                                             "[FluidSynth]\n"
                                             "AudioDriver=jack\n"
                                             "InstrumentsDefinition="
                                          << kGmSoundfont << "\n";
    return (folder_ / "home").string();
  }

 private:
  fs::path folder_;
};

// The screen, the keyboard and the audio output of the run, as a user meets them.
struct Desk {
  XPixels& screen;
  XInput& keys;
  FirstSound& sound;
};

// Starts `program` and watches the screen until its main window is painted; then, as
// `follow` asks, until its status panel has settled, or presses its key and waits until
// the note is heard.
Timings Watch(Desk& desk, const Program& program, Follow follow) {
  Timings timings;
  ChildProcess child;
  desk.sound.Listen();
  const Clock::time_point start = Clock::now();
  if (!child.Start(program.args, program.environment)) return timings;
  unsigned long window = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> status;
  Clock::time_point statusSince;
  Clock::time_point pressed;
  bool down = false;
  while (Clock::now() - start < kGiveUp && !child.Exited()) {
    const Clock::time_point now = Clock::now();
    if (window == 0) {
      for (const XPixels::Window& shown : desk.screen.ShownTopLevels()) {
        if (!desk.screen.ApplicationWindow(shown.id)) continue;
        const auto pixels = desk.screen.Read(shown.id, 0, 0, shown.width, shown.height);
        if (pixels.empty() || Flat(pixels)) continue;
        timings.window = Milliseconds(now - start);
        window = shown.id;
        width = shown.width;
        height = shown.height;
        if (follow == Follow::Note) {
          // The pointer goes over the window, which takes the keys then (the server's focus
          // follows the pointer when no window manager sets it).
          desk.keys.MoveTo(shown.x + shown.width / 2, shown.y + shown.height / 2);
          desk.keys.KeyDown(program.key);
          pressed = Clock::now();
          down = true;
          ++timings.presses;
        }
        break;
      }
      if (window != 0 && follow == Follow::Window) break;
    } else if (follow == Follow::Status) {
      auto pixels = desk.screen.Read(window, 0, height - kStatusHeight, std::min(kStatusWidth, width), kStatusHeight);
      if (pixels != status) {
        status = std::move(pixels);
        statusSince = now;
      } else if (now - statusSince > kSettled) {
        timings.ready = Milliseconds(statusSince - start);
        break;
      }
    } else if (const auto heard = desk.sound.Heard()) {
      timings.audible = Milliseconds(*heard - start);
      break;
    } else if (now - pressed > kPressAgain) {
      if (down) desk.keys.KeyUp(program.key);
      desk.keys.KeyDown(program.key);
      pressed = Clock::now();
      down = true;
      ++timings.presses;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (down) desk.keys.KeyUp(program.key);
  child.Stop();
  return timings;
}

// The server lets go of a stopped program's clients only after a while, and a client that
// opens meanwhile waits for it: the next start would pay for this one's end. A client opened
// and closed here waits instead.
void LetGo(const tonewell::testing::JackServer& audio) {
  tonewell::testing::jack_server_detail::TakesClients(audio.name());
}

void BM_StartToWindowAndFirstNoteBesidePeers(benchmark::State& state) {
  tonewell::testing::XServer display;
  if (!tonewell::testing::XServer::Installed() || !display.Start({})) {
    state.SkipWithError("no Xvfb for the programs' windows");
    return;
  }
  tonewell::testing::JackServer audio(tonewell::testing::JackServer::Scheduling::Realtime, kPeriodFrames);
  if (!tonewell::testing::JackServer::Installed() || !audio.Start()) {
    state.SkipWithError(("no JACK server for the programs' audio: " + audio.failure()).c_str());
    return;
  }
  XPixels screen(display.display());
  XInput keys(display.display());
  FirstSound sound;
  if (!keys.Ready() || !sound.Open(audio.name())) {
    state.SkipWithError("no XTest on the display, or no client on the JACK server to listen with");
    return;
  }
  // Held keys stay single presses.
  keys.SetAutoRepeat(false);
  Desk desk{screen, keys, sound};
  Sandbox sandbox;
  const std::vector<std::string> environment = {"DISPLAY=" + display.display(),
                                                "JACK_DEFAULT_SERVER=" + audio.name(),
                                                "JACK_NO_START_SERVER=1", "QT_QPA_PLATFORM=xcb"};
  const Program tonewell{{sandbox.Program()}, environment, "a"};
  const Program bare{{TONEWELL_BARE_WINDOW}, environment, ""};
  const bool reference = ChildProcess::OnPath("vmpk");

  std::vector<double> window;
  std::vector<double> ready;
  std::vector<double> audible;
  std::vector<double> bareWindow;
  std::vector<double> vmpkWindow;
  std::vector<double> vmpkAudible;
  int repressed = 0;
  for (auto _ : state) {
    fs::remove(fs::path(tonewell.args.front()).parent_path() / "tonewell.ini");
    const Timings playing = Watch(desk, tonewell, Follow::Note);
    LetGo(audio);
    fs::remove(fs::path(tonewell.args.front()).parent_path() / "tonewell.ini");
    const Timings starting = Watch(desk, tonewell, Follow::Status);
    LetGo(audio);
    if (playing.window < 0 || playing.audible < 0 || starting.window < 0 || starting.ready < 0) {
      state.SkipWithError("Tonewell's window, its end of start-up or its first note never came");
      return;
    }
    window.push_back(playing.window);
    window.push_back(starting.window);
    ready.push_back(starting.ready);
    audible.push_back(playing.audible);
    repressed += playing.presses - 1;
    state.SetIterationTime(playing.audible / 1000.0);

    const Timings floor = Watch(desk, bare, Follow::Window);
    if (floor.window >= 0) bareWindow.push_back(floor.window);
    if (reference) {
      Program vmpk{{"vmpk"}, environment, "z"};
      const std::string home = sandbox.ReferenceHome();
      vmpk.environment.push_back("HOME=" + home);
      vmpk.environment.push_back("XDG_CONFIG_HOME=" + home + "/.config");
      const Timings other = Watch(desk, vmpk, Follow::Note);
      LetGo(audio);
      if (other.window >= 0) vmpkWindow.push_back(other.window);
      if (other.audible >= 0) vmpkAudible.push_back(other.audible);
      repressed += std::max(0, other.presses - 1);
    }
  }
  state.counters["window_ms"] = Median(window);
  state.counters["ready_ms"] = Median(ready);
  state.counters["audible_ms"] = Median(audible);
  state.counters["repressed"] = repressed;
  if (!bareWindow.empty()) {
    state.counters["bare_window_ms"] = Median(bareWindow);
    // Goal: at most 1.10.
    state.counters["window_to_bare"] = Median(window) / Median(bareWindow);
  }
  if (!vmpkWindow.empty() && !vmpkAudible.empty()) {
    state.counters["vmpk_window_ms"] = Median(vmpkWindow);
    state.counters["vmpk_audible_ms"] = Median(vmpkAudible);
    state.counters["window_to_vmpk"] = Median(window) / Median(vmpkWindow);
    // Goal: at most 0.70.
    state.counters["audible_to_vmpk"] = Median(audible) / Median(vmpkAudible);
  } else {
    state.SetLabel("vmpk not installed or silent: no reference (scripts/bench-startup.sh installs it)");
  }
}
BENCHMARK(BM_StartToWindowAndFirstNoteBesidePeers)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
