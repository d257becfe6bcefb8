#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "catalogue/ToneCatalogue.h"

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

}  // namespace
}  // namespace tonewell

BENCHMARK_MAIN();
