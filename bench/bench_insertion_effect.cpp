// The cost of part 1's insertion effect on the built-in synthesizer: one audio period of 128
// frames rendered with the effect on, against the same period rendered dry in the same run.
// The effect works inside the period it is given, so it adds no latency of its own: the
// figure to watch is the ratio. The same is measured once more long after the note has ended,
// where the effects' filters have decayed to nothing and must cost no more than on sound.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include "midi/ShortMessage.h"
#include "shaping/EffectPresets.h"
#include "synth/Soundfonts.h"
#include "synth/SynthAudioOutput.h"
#include "synth/SynthEngine.h"

namespace tonewell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPeriod = SynthAudioOutput::kPeriodFrames;

// An engine as the driver opens it (reverb and chorus on), holding the church organ's C4 on
// part 1 as the note engine would, so that the period always has voices to render.
std::unique_ptr<SynthEngine> HoldingEngine() {
  SynthEngineOptions options;
  options.soundfonts = FindSoundfonts("");
  options.insertionPlugin = TONEWELL_INSERTION_PLUGIN;
  std::unique_ptr<SynthEngine> engine;
  if (SynthEngine::Create(options, engine) != MmResult::NoError) return nullptr;
  engine->ShortMessage(PackShort(kProgramChange, 19, 0));
  engine->ShortMessage(PackShort(kNoteOn, 60, 100));
  return engine;
}

double SecondsToRender(SynthEngine& engine, std::span<float> left, std::span<float> right) {
  const auto start = Clock::now();
  engine.Render(left, right);
  benchmark::DoNotOptimize(left.data());
  benchmark::DoNotOptimize(right.data());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Argument: 0 distortion, 1 compressor, 2 phaser. The timed figure is the period with the
// effect; the dry period is rendered beside it, turn about, on an engine of its own. With
// `released`, both engines have let the note go and rendered until every tail has died away,
// so that the figure is what the effect costs on silence.
void MeasurePeriods(benchmark::State& state, bool released) {
  const std::array<std::span<const std::uint8_t>, 3> types = {kEfxTypeDistortion,
                                                              kEfxTypeCompressor, kEfxTypePhaser};
  std::unique_ptr<SynthEngine> dry = HoldingEngine(), wet = HoldingEngine();
  if (dry == nullptr || wet == nullptr) {
    state.SkipWithError("FluidR3_GM.sf2 is not installed");
    return;
  }
  wet->Exclusive(types[static_cast<std::size_t>(state.range(0))]);
  wet->Exclusive(kEfxAssignOn);
  std::vector<float> left(kPeriod), right(kPeriod);
  for (int i = 0; i < 100; ++i) {  // past the note's onset and the samples' first load
    dry->Render(left, right);
    wet->Render(left, right);
  }
  if (released) {
    dry->ShortMessage(PackShort(kNoteOff, 60, 0));
    wet->ShortMessage(PackShort(kNoteOff, 60, 0));
    for (int i = 0; i < 4000; ++i) {  // some ten seconds: the release, the reverb, the effect
      dry->Render(left, right);
      wet->Render(left, right);
    }
  }
  double drySeconds = 0.0, wetSeconds = 0.0;
  for (auto _ : state) {
    drySeconds += SecondsToRender(*dry, left, right);
    const double took = SecondsToRender(*wet, left, right);
    wetSeconds += took;
    state.SetIterationTime(took);
  }
  const auto periods = static_cast<double>(state.iterations());
  state.counters["dry_us"] = 1e6 * drySeconds / periods;
  state.counters["effect_us"] = 1e6 * wetSeconds / periods;
  state.counters["ratio_to_dry"] = wetSeconds / drySeconds;
}

void BM_PeriodWithInsertionEffect(benchmark::State& state) { MeasurePeriods(state, false); }
void BM_SilentPeriodWithInsertionEffect(benchmark::State& state) { MeasurePeriods(state, true); }

BENCHMARK(BM_PeriodWithInsertionEffect)
    ->ArgName("type")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

BENCHMARK(BM_SilentPeriodWithInsertionEffect)
    ->ArgName("type")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

}  // namespace
}  // namespace tonewell

BENCHMARK_MAIN();
