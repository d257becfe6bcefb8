// Start-up of the main window on the built-in synthesizer, from the first stage to "起動完了",
// with the fixed waits recorded instead of slept. A JACK server on a dummy device stands in
// for the desktop's audio, so the synthesizer really opens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "QtBenchmarkMain.h"
#include "RecordingDriver.h"
#include "app/widgets/TForm1.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiInput.h"
#include "synth/SynthDriver.h"
#include "tests/support/JackServer.h"

namespace {

double ResidentMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0;
}

void BM_StartupOnBuiltInSynth(benchmark::State& state) {
  tonewell::testing::JackServer server;
  if (!server.Start()) {
    state.SkipWithError(("no JACK server for the synthesizer's audio: " + server.failure()).c_str());
    return;
  }
  // A folder of this run's own: runs side by side must not start from each other's
  // settings, nor from what an earlier run left.
  const QTemporaryDir folder;
  const std::filesystem::path settings = folder.filePath("bench.ini").toStdString();
  double resident = 0;
  double shared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(settings);
    auto devices = tonewell::MakeDeviceList(std::make_unique<tonewell::SynthDriver>(""));
    tonewell::testing::RecordingDriver waits(0);
    tonewell::testing::RecordingNotifier notifier;
    tonewell::SystemMidiInput input;
    {
      tonewell::TForm1 form(
          {*devices, input, waits.sleeper(), notifier, tonewell::SettingsFile::Loaded(settings)});
      state.ResumeTiming();
      form.FormCreate();
      state.PauseTiming();
      if (!notifier.messages.empty()) state.SkipWithError(notifier.messages.front().c_str());
      resident = ResidentMegabytes("VmRSS:");
      shared = ResidentMegabytes("RssShmem:");
      form.port().Close();
    }
    state.ResumeTiming();
  }
  state.counters["resident_MB"] = resident;
  state.counters["jack_shared_MB"] = shared;
}
BENCHMARK(BM_StartupOnBuiltInSynth)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace

TONEWELL_QT_BENCHMARK_MAIN()
