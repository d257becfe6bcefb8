// The built-in synthesizer's loading, memory and audio buffer, and the way of a message
// through JACK.
#include <benchmark/benchmark.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "midi/ShortMessage.h"
#include "midi/drivers/Soundfonts.h"
#include "midi/drivers/SynthAudioOutput.h"
#include "midi/drivers/SynthDriver.h"
#include "midi/drivers/SynthEngine.h"
#include "midi/drivers/SystemMidiDriver.h"
#include "tests/integration/JackServer.h"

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

// From ShortMsg to the message's arrival at a JACK MIDI input, the server at 256 frames.
void BM_JackSendToArrival(benchmark::State& state) {
  testing::JackServer server;
  if (!server.Start()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  std::atomic<Clock::rep> arrived{0};
  RtMidiIn in(RtMidi::UNIX_JACK, "TonewellBench");
  in.setCallback(
      [](double, std::vector<unsigned char>*, void* arrival) {
        static_cast<std::atomic<Clock::rep>*>(arrival)->store(Clock::now().time_since_epoch().count());
      },
      &arrived);
  in.openVirtualPort("in");
  SystemMidiDriver driver;
  std::uint32_t device = 0;
  for (std::string name; device < driver.GetNumDevs(); ++device) {
    if (driver.GetDevCaps(device, name) == MmResult::NoError && name == "TonewellBench:in") break;
  }
  MidiHandle handle = 0;
  if (driver.Open(handle, device) != MmResult::NoError) {
    state.SkipWithError("the bench's port did not open");
    return;
  }
  std::vector<double> milliseconds;
  for (auto _ : state) {
    arrived.store(0);
    const auto sent = Clock::now();
    driver.ShortMsg(handle, PackShort(kNoteOn, 60, 100));
    while (arrived.load() == 0 && Clock::now() - sent < std::chrono::seconds(1)) {
      std::this_thread::yield();
    }
    const std::chrono::duration<double> took =
        Clock::duration(arrived.load()) - sent.time_since_epoch();
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1000.0);
  }
  driver.Close(handle);
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["worst_ms"] = milliseconds.back();
}
BENCHMARK(BM_JackSendToArrival)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace tonewell

BENCHMARK_MAIN();
