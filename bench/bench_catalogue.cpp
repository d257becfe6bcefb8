#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneSearch.h"

// Every heap block carries its size in front, so the benchmark can tell how many bytes the
// catalogue holds on to and how many it needs at most while building.
namespace {

constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

}  // namespace

void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t live = liveBytes += size;
  for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
  }
  return block + kHeader;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace tonewell {
namespace {

void BM_BuildToneCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    ToneCatalogue catalogue;
    catalogue.BuildToneCatalogue();
    benchmark::DoNotOptimize(catalogue);
  }
  // What one built catalogue keeps, and the most the heap held while it was being built.
  const std::size_t before = liveBytes;
  peakBytes = before;
  {
    ToneCatalogue catalogue;
    catalogue.BuildToneCatalogue();
    state.counters["kept_bytes"] = double(sizeof catalogue + liveBytes - before);
    state.counters["peak_build_bytes"] = double(peakBytes - before);
  }
}
BENCHMARK(BM_BuildToneCatalogue)->Unit(benchmark::kMicrosecond);

// One refresh of the two pages: all programs at the current bank, all banks at the current
// program, in the map with the most names.
void BM_CaptionRefreshLookups(benchmark::State& state) {
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  constexpr int kProgram = 40;
  constexpr int kBank = 8;
  constexpr int kMap = 4;
  for (auto _ : state) {
    for (int program = 1; program <= 128; ++program) {
      benchmark::DoNotOptimize(catalogue.ToneName(program, kBank, kMap));
    }
    for (int bank = 0; bank < 128; ++bank) {
      benchmark::DoNotOptimize(catalogue.ToneName(kProgram, bank, kMap));
    }
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_CaptionRefreshLookups);

// The whole search over the catalogue for one keystroke: the query folded, every named cell
// of the five maps compared and the hits listed in their order. A one-letter query has the
// most hits, a longer one the fewest; "ｍａｎｄ" is typed in full-width letters.
void BM_ToneSearch(benchmark::State& state, const char* query) {
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  const ToneSearch search(catalogue);
  benchmark::DoNotOptimize(search.Find("warm", 4));  // the first search folds the names
  for (auto _ : state) benchmark::DoNotOptimize(search.Find(query, 4));
  state.counters["hits"] = double(search.Find(query, 4).size());
}
BENCHMARK_CAPTURE(BM_ToneSearch, one_letter, "a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ToneSearch, mandolin, "mandolin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ToneSearch, full_width, "ｍａｎｄ")->Unit(benchmark::kMicrosecond);

// The first search of a run, which folds the 2,988 names before it compares them.
void BM_FirstToneSearch(benchmark::State& state) {
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  for (auto _ : state) {
    const ToneSearch search(catalogue);
    benchmark::DoNotOptimize(search.Find("mandolin", 4));
  }
}
BENCHMARK(BM_FirstToneSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tonewell

BENCHMARK_MAIN();
