// The built-in synthesizer's loading, memory and audio buffer, the JACK client at start-up,
// and the way of a message through JACK.
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "Percentiles.h"
#include "midi/ShortMessage.h"
#include "midi/ports/SystemMidiDriver.h"
#include "synth/Soundfonts.h"
#include "synth/SynthAudioOutput.h"
#include "synth/SynthDriver.h"
#include "synth/SynthEngine.h"
#include "tests/support/JackServer.h"

namespace tonewell {
namespace {

using Clock = std::chrono::steady_clock;

// One of the resident-memory lines of /proc/self/status ("VmRSS:", "RssShmem:"), in MB.
double ResidentMegabytes(const std::string& line = "VmRSS:") {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kilobytes = 0.0;
    if (key == line && status >> kilobytes) return kilobytes / 1024.0;
  }
  return 0.0;
}

// Loading both soundfonts and sounding a first note (which is when dynamic loading reads
// the tone's samples). Run in a process of its own for a clean resident-memory figure:
// --benchmark_filter=LoadSoundfonts/dynamic:0
void BM_LoadSoundfonts(benchmark::State& state) {
  SynthEngineOptions options;
  options.soundfonts = FindSoundfonts("");
  options.dynamicSampleLoading = state.range(0) != 0;
  options.insertionPlugin = TONEWELL_INSERTION_PLUGIN;
  if (options.soundfonts.empty()) {
    state.SkipWithError("FluidR3_GM.sf2 is not installed");
    return;
  }
  double resident = 0.0;
  for (auto _ : state) {
    std::unique_ptr<SynthEngine> engine;
    if (SynthEngine::Create(options, engine) != MmResult::NoError) {
      state.SkipWithError("the soundfonts did not load");
      return;
    }
    engine->ShortMessage(PackShort(kProgramChange, 0, 0));
    engine->ShortMessage(PackShort(kNoteOn, 60, 100));
    resident = ResidentMegabytes();
  }
  state.counters["resident_MB"] = resident;
}
BENCHMARK(BM_LoadSoundfonts)
    ->ArgName("dynamic")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Opening the built-in synthesizer as the program does, audio output included. The machine
// has no sound card, so the sound goes to a JACK server of the benchmark's own.
void BM_OpenBuiltInSynth(benchmark::State& state) {
  testing::JackServer server;
  if (!server.Start()) {
    state.SkipWithError(("no JACK server for the audio output: " + server.failure()).c_str());
    return;
  }
  SynthDriver synth("");
  // JACK maps the server's shared memory into every client; that is the server's, not ours.
  const double before = ResidentMegabytes();
  double resident = 0.0, shared = 0.0;
  for (auto _ : state) {
    MidiHandle handle = 0;
    if (synth.Open(handle, 0) != MmResult::NoError) {
      state.SkipWithError("the built-in synthesizer did not open");
      return;
    }
    state.PauseTiming();
    if (resident == 0.0) {
      resident = ResidentMegabytes();
      shared = ResidentMegabytes("RssShmem:");
    }
    synth.Close(handle);
    state.ResumeTiming();
  }
  state.counters["resident_before_open_MB"] = before;
  state.counters["resident_after_first_open_MB"] = resident;
  state.counters["of_it_jack_shared_MB"] = shared;
  state.counters["audio_buffer_ms"] = SynthAudioOutput::BufferMilliseconds(48000.0);
}
BENCHMARK(BM_OpenBuiltInSynth)->Unit(benchmark::kMillisecond)->Iterations(5);

// Listing the system's ports with a JACK server running, as every start-up does: the JACK
// client's connection is most of it.
void BM_ListSystemPortsWithJack(benchmark::State& state) {
  testing::JackServer server;
  if (!server.Start()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  for (auto _ : state) {
    auto driver = std::make_unique<SystemMidiDriver>();
    benchmark::DoNotOptimize(driver->GetNumDevs());
    // Letting go of the server belongs to the end of the program, not to its start.
    state.PauseTiming();
    driver.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListSystemPortsWithJack)->Unit(benchmark::kMillisecond)->Iterations(20);

// A client of the benchmark's own with one MIDI port, run by its process callback.
class BenchClient {
 public:
  BenchClient(const char* name, unsigned long direction) {
    jack_status_t status{};
    client_ = jack_client_open(name, JackNoStartServer, &status);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, direction == JackPortIsInput ? "in" : "out",
                               JACK_DEFAULT_MIDI_TYPE, direction, 0);
    jack_set_process_callback(client_, &BenchClient::OnCycle, this);
    jack_set_xrun_callback(
        client_, [](void* self) { return static_cast<BenchClient*>(self)->xruns_.fetch_add(1), 0; },
        this);
    if (port_ == nullptr || jack_activate(client_) != 0) {
      jack_client_close(client_);
      client_ = nullptr;
    }
  }
  ~BenchClient() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }
  std::string portName() const { return jack_port_name(port_); }
  jack_client_t* client() const { return client_; }
  // How many periods the server has run late so far.
  int Xruns() const { return xruns_.load(); }

  // Input: when the last message came in (0 for not since the last call).
  Clock::rep TakeArrival() { return arrived_.exchange(0); }
  // Output: a note-on in the next period, written as soon as the callback sees the request,
  // which is the least any JACK client can take from a send to its arrival.
  void Send() { pending_.store(true); }

 private:
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<BenchClient*>(self);
    void* buffer = jack_port_get_buffer(c->port_, frames);
    if (jack_port_flags(c->port_) & JackPortIsInput) {
      if (jack_midi_get_event_count(buffer) > 0) {
        c->arrived_.store(Clock::now().time_since_epoch().count());
      }
      return 0;
    }
    jack_midi_clear_buffer(buffer);
    if (c->pending_.exchange(false)) {
      const jack_midi_data_t noteOn[] = {0x90, 60, 100};
      jack_midi_event_write(buffer, 0, noteOn, sizeof noteOn);
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::atomic<Clock::rep> arrived_{0};
  std::atomic<bool> pending_{false};
  std::atomic<int> xruns_{0};
};

// From ShortMsg to the message's arrival at a JACK MIDI input, the server at 256 frames,
// beside a bare libjack client sending to the same input in the same run. Sends come at
// random moments within the period, as key presses do; the two senders take turns, each at
// the same moment as the other.
void BM_JackSendToArrival(benchmark::State& state) {
  // Real-time scheduling, as a musician's setup has: without it, a busy machine spreads the
  // clients of one period over milliseconds, and a client's place in the period weighs more
  // than what it does.
  testing::JackServer server(testing::JackServer::Scheduling::Realtime);
  if (!server.Start()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  BenchClient input("TonewellBench", JackPortIsInput);
  BenchClient bare("TonewellBare", JackPortIsOutput);
  if (!input.ok() || !bare.ok() ||
      jack_connect(bare.client(), bare.portName().c_str(), input.portName().c_str()) != 0) {
    state.SkipWithError("the benchmark's own JACK clients did not start");
    return;
  }
  const double period = jack_get_buffer_size(input.client()) /
                        static_cast<double>(jack_get_sample_rate(input.client()));
  SystemMidiDriver driver;
  std::uint32_t device = 0;
  for (std::string name; device < driver.GetNumDevs(); ++device) {
    if (driver.GetDevCaps(device, name) == MmResult::NoError && name == input.portName()) break;
  }
  MidiHandle handle = 0;
  if (driver.Open(handle, device) != MmResult::NoError) {
    state.SkipWithError("the bench's port did not open");
    return;
  }
  std::mt19937 random(14);
  std::uniform_real_distribution<double> moment(0.0, period);
  // Sends one way `wait` seconds after the last arrival and waits for this one: milliseconds,
  // or a negative value if it never came.
  const auto timeSend = [&](auto send, double wait) {
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    input.TakeArrival();
    const auto sent = Clock::now();
    send();
    Clock::rep arrived = 0;
    while ((arrived = input.TakeArrival()) == 0 && Clock::now() - sent < std::chrono::seconds(1)) {
      std::this_thread::yield();
    }
    if (arrived == 0) return -1.0;
    const Clock::duration took = Clock::duration(arrived) - sent.time_since_epoch();
    return std::chrono::duration<double, std::milli>(took).count();
  };
  // A period the server runs late (an xrun, on a busy machine) can drop a message between
  // two clients, whoever sent it: such a pair of sends is left out and counted.
  std::vector<double> tonewell, direct;
  int dropped = 0;
  const auto sendTonewell = [&] { driver.ShortMsg(handle, PackShort(kNoteOn, 60, 100)); };
  const auto sendBare = [&] { bare.Send(); };
  bool tonewellFirst = true;
  for (auto _ : state) {
    // Both senders send at the same moment of the period, so that the figures differ only by
    // what the senders do; they swap turns, so that neither always follows the other.
    const double wait = moment(random);
    double ms = 0, bareMs = 0;
    if (tonewellFirst) {
      ms = timeSend(sendTonewell, wait);
      bareMs = timeSend(sendBare, wait);
    } else {
      bareMs = timeSend(sendBare, wait);
      ms = timeSend(sendTonewell, wait);
    }
    tonewellFirst = !tonewellFirst;
    if (ms < 0 || bareMs < 0) {
      if (++dropped > static_cast<int>(state.max_iterations / 10)) {
        state.SkipWithError("a tenth of the note-ons did not arrive within a second");
        break;
      }
      state.SetIterationTime(0);
      continue;
    }
    state.SetIterationTime(ms / 1000.0);
    tonewell.push_back(ms);
    direct.push_back(bareMs);
  }
  driver.Close(handle);
  if (tonewell.empty()) return;
  const auto [median, p95] = bench::MedianAndP95(tonewell);
  const auto [bareMedian, bareP95] = bench::MedianAndP95(direct);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["bare_median_ms"] = bareMedian;
  state.counters["bare_p95_ms"] = bareP95;
  state.counters["median_over_bare_ms"] = median - bareMedian;
  state.counters["period_ms"] = period * 1000.0;
  state.counters["dropped"] = dropped;
  state.counters["xruns"] = input.Xruns();
}
BENCHMARK(BM_JackSendToArrival)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace tonewell

BENCHMARK_MAIN();
