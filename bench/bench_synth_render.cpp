// What an audio period of the built-in synthesizer costs: 128 frames at 48 kHz with reverb and
// chorus on, as the driver opens it, against a plain FluidSynth set up the same way (the same
// soundfonts, rate, period and effects, one output group, no plugins) rendering the same notes,
// turn about in the same run. Dry, the engine should cost what FluidSynth costs; with part 1's
// insertion effect, what the effect adds. The effects work inside the period they are given,
// so they add no latency of their own: the figures to watch are the ratios. The effect is
// measured once more long after the note has ended, where its filters have decayed to nothing
// and must cost no more than on sound.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "PlainFluidSynth.h"
#include "midi/ShortMessage.h"
#include "shaping/EffectPresets.h"
#include "synth/Soundfonts.h"
#include "synth/SynthAudioOutput.h"
#include "synth/SynthEngine.h"

namespace tonewell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPeriod = SynthAudioOutput::kPeriodFrames;
constexpr double kRate = 48000.0;
constexpr int kChurchOrgan = 19;  // program number from 0: a tone that holds as long as the key
constexpr std::array<int, 8> kChord = {48, 52, 55, 60, 64, 67, 72, 76};  // the single note: C4

// FluidSynth as an application sets it up for one stereo output with its effects: only what
// the engine needs to play the same tones the same way (rate, soundfonts, GS bank select).
class PlainFluidSynth {
 public:
  PlainFluidSynth() {
    settings_ = bench::NewPlainSettings(kRate);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
    loaded_ = bench::LoadSystemSoundfonts(synth_);
  }
  ~PlainFluidSynth() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  PlainFluidSynth(const PlainFluidSynth&) = delete;
  PlainFluidSynth& operator=(const PlainFluidSynth&) = delete;

  bool Loaded() const { return loaded_; }
  void ShortMessage(std::uint32_t packed) {
    const auto [status, data1, data2] = UnpackShort(packed);
    switch (status & 0xF0) {
      case kNoteOn: fluid_synth_noteon(synth_, status & 0x0F, data1, data2); break;
      case kNoteOff: fluid_synth_noteoff(synth_, status & 0x0F, data1); break;
      case kProgramChange: fluid_synth_program_change(synth_, status & 0x0F, data1); break;
      default: break;
    }
  }
  // Left and right with the reverb and the chorus mixed in, FluidSynth's own way.
  void Render(std::span<float> left, std::span<float> right) {
    fluid_synth_write_float(synth_, static_cast<int>(left.size()), left.data(), 0, 1,
                            right.data(), 0, 1);
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  bool loaded_ = false;
};

std::unique_ptr<SynthEngine> MakeEngine() {
  SynthEngineOptions options;
  options.soundfonts = FindSoundfonts("");
  options.sampleRate = kRate;
  options.insertionPlugin = TONEWELL_INSERTION_PLUGIN;
  std::unique_ptr<SynthEngine> engine;
  if (SynthEngine::Create(options, engine) != MmResult::NoError) return nullptr;
  return engine;
}

// The church organ on part 1 holding `notes`, as the note engine plays it.
template <typename Synth>
void Hold(Synth& synth, std::span<const int> notes) {
  synth.ShortMessage(PackShort(kProgramChange, kChurchOrgan, 0));
  for (const int note : notes) synth.ShortMessage(PackShort(kNoteOn, note, 100));
}

template <typename Synth>
void Release(Synth& synth, std::span<const int> notes) {
  for (const int note : notes) synth.ShortMessage(PackShort(kNoteOff, note, 0));
}

// Renders every synthesizer `periods` times, untimed: past the onset and the samples' load,
// or through the release until every tail has died away.
template <typename... Synths>
void RenderAhead(int periods, Synths&... synths) {
  std::vector<float> left(kPeriod), right(kPeriod);
  for (int i = 0; i < periods; ++i) (synths.Render(left, right), ...);
}

// One period of each synthesizer per iteration, their order turned about every iteration so
// that none always finds the caches as another left them. The iteration's time is the first
// one's; returned: each one's mean period in microseconds.
template <typename... Synths>
std::array<double, sizeof...(Synths)> TakeTurns(benchmark::State& state, Synths&... synths) {
  constexpr std::size_t kCount = sizeof...(Synths);
  std::vector<float> left(kPeriod), right(kPeriod);
  const std::array<std::function<void()>, kCount> render = {
      [&synths, &left, &right] { synths.Render(left, right); }...};
  std::array<double, kCount> total{};
  bool forward = true;
  for (auto _ : state) {
    std::array<double, kCount> took{};
    for (std::size_t turn = 0; turn < kCount; ++turn) {
      const std::size_t i = forward ? turn : kCount - 1 - turn;
      const auto start = Clock::now();
      render[i]();
      benchmark::DoNotOptimize(left.data());
      benchmark::DoNotOptimize(right.data());
      took[i] = std::chrono::duration<double>(Clock::now() - start).count();
    }
    forward = !forward;
    for (std::size_t i = 0; i < kCount; ++i) total[i] += took[i];
    state.SetIterationTime(took[0]);
  }
  for (double& t : total) t *= 1e6 / static_cast<double>(state.iterations());
  return total;
}

// Argument: how many notes the organ holds, 1 or the 8 of a chord.
void BM_DryPeriod(benchmark::State& state) {
  const std::span<const int> held =
      state.range(0) == 1 ? std::span<const int>(kChord).subspan(3, 1) : std::span<const int>(kChord);
  std::unique_ptr<SynthEngine> engine = MakeEngine();
  PlainFluidSynth plain;
  if (engine == nullptr || !plain.Loaded()) {
    state.SkipWithError("FluidR3_GM.sf2 is not installed");
    return;
  }
  Hold(*engine, held);
  Hold(plain, held);
  RenderAhead(100, *engine, plain);
  const auto [engineUs, plainUs] = TakeTurns(state, *engine, plain);
  state.counters["engine_us"] = engineUs;
  state.counters["plain_us"] = plainUs;
  state.counters["ratio_to_plain"] = engineUs / plainUs;
}
BENCHMARK(BM_DryPeriod)
    ->ArgName("notes")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

// Argument: 0 distortion, 1 compressor, 2 phaser. The timed figure is the period with the
// effect; the dry engine and plain FluidSynth render beside it, turn about. With `released`,
// all three have let the note go and rendered until every tail has died away, so that the
// figure is what the effect costs on silence.
void MeasureEffect(benchmark::State& state, bool released) {
  const std::array<std::span<const std::uint8_t>, 3> types = {kEfxTypeDistortion,
                                                              kEfxTypeCompressor, kEfxTypePhaser};
  const std::span<const int> note = std::span<const int>(kChord).subspan(3, 1);
  std::unique_ptr<SynthEngine> dry = MakeEngine(), wet = MakeEngine();
  PlainFluidSynth plain;
  if (dry == nullptr || wet == nullptr || !plain.Loaded()) {
    state.SkipWithError("FluidR3_GM.sf2 is not installed");
    return;
  }
  wet->Exclusive(types[static_cast<std::size_t>(state.range(0))]);
  wet->Exclusive(kEfxAssignOn);
  Hold(*dry, note);
  Hold(*wet, note);
  Hold(plain, note);
  RenderAhead(100, *wet, *dry, plain);
  if (released) {
    Release(*dry, note);
    Release(*wet, note);
    Release(plain, note);
    RenderAhead(4000, *wet, *dry, plain);  // some ten seconds: release, reverb, effect
  }
  const auto [wetUs, dryUs, plainUs] = TakeTurns(state, *wet, *dry, plain);
  state.counters["effect_us"] = wetUs;
  state.counters["dry_us"] = dryUs;
  state.counters["plain_us"] = plainUs;
  state.counters["ratio_to_dry"] = wetUs / dryUs;
  state.counters["ratio_to_plain"] = wetUs / plainUs;
}

void BM_PeriodWithInsertionEffect(benchmark::State& state) { MeasureEffect(state, false); }
void BM_SilentPeriodWithInsertionEffect(benchmark::State& state) { MeasureEffect(state, true); }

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
