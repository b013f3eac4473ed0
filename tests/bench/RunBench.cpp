// What the run loops cost on their own, through the dispatch the renderer calls: a translucent
// colour over a run, and a run set to one colour, from as short as a piece of a row between two
// edges to as long as a row of the window at scale 2 (the benchmark's argument, in pixels).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/render/PixelRuns.h"

namespace {

// Runs start on any pixel: from the second one, so that no run starts on a register's width.
void BM_OverRun(benchmark::State& state) {
  const int count = int(state.range(0));
  std::vector<std::uint32_t> pixels(std::size_t(count) + 1, 0xFF336699u);
  for (auto _ : state) {
    ui::render::OverRun(pixels.data() + 1, count, 0x80402010u);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_FillRun(benchmark::State& state) {
  const int count = int(state.range(0));
  std::vector<std::uint32_t> pixels(std::size_t(count) + 1);
  for (auto _ : state) {
    ui::render::FillRun(reinterpret_cast<std::uint8_t*>(pixels.data() + 1), std::size_t(count),
                        0xFF336699u);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_OverRun)->Arg(5)->Arg(13)->Arg(64)->Arg(1280);
BENCHMARK(BM_FillRun)->Arg(5)->Arg(13)->Arg(64)->Arg(1280);

}  // namespace
