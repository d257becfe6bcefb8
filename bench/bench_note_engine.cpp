// The cost of one note-on through the port, the tone-name lookup included and the window's
// labels left out; without and with the send log, as the window's port keeps it.
#include <benchmark/benchmark.h>

#include "RecordingDriver.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/NoteEngine.h"

namespace {

// DoNotOptimize counts the name as used, so the compiler cannot discard the work that produced it.
class SilentView final : public tonewell::NoteView {
 public:
  void ShowTone(std::string_view name, int, int) override { benchmark::DoNotOptimize(name); }
  void RefreshButtonCaptions() override {}
  int SoundControllerPosition(int) const override { return 64; }
};

class SilentStatus final : public tonewell::StatusSink {
 public:
  void SetStatusText(const std::string& text) override { benchmark::DoNotOptimize(text); }
  void ProcessPendingMessages() override {}
};

// `logged`: the port keeps the send log, as the window's port does.
void StartNotes(benchmark::State& state, bool logged) {
  tonewell::testing::RecordingDriver driver(1);
  tonewell::SendLog log;
  tonewell::MidiPort port(driver, driver.sleeper());
  if (logged) port.LogTo(&log);
  if (port.OpenDevice(0) != tonewell::MmResult::NoError) {
    state.SkipWithError("the recording driver did not open");
    return;
  }
  tonewell::PlayerState player;
  tonewell::ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  SilentView view;
  SilentStatus status;
  tonewell::NoteEngine engine(port, player, catalogue, view, status);
  for (auto _ : state) {
    engine.StartNote();
    // The window gives the note's messages their time once it has handled the press.
    if (logged) log.Stamp();
    state.PauseTiming();
    engine.StopNote();
    driver.ClearLog();
    state.ResumeTiming();
  }
}
void BM_StartNote(benchmark::State& state) { StartNotes(state, false); }
BENCHMARK(BM_StartNote)->Repetitions(5)->ReportAggregatesOnly(true);
// The same note with the send log in the way, in the same run: what logging costs a note.
void BM_StartNoteLogged(benchmark::State& state) { StartNotes(state, true); }
BENCHMARK(BM_StartNoteLogged)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
