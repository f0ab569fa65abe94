// Multimodal throughput: the trumpet-like bore with N = 2, 4, 8, 16, 32 modes, 20–2000 Hz at 5 Hz,
// lossy, two threads, as the library's calculation runs it (the band's tables first, then the
// frequencies); the median of three runs.
#include "engine_bores.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vum;

void TrumpetMultimodal(benchmark::State& state)
{
    const int modes = int(state.range(0));
    const engine::Network network = bench::Trumpet(modes);
    engine::Solver solver(network);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::Sweep(solver, 20, 2000, 5, 2));
    const double frequencies = 397;
    state.counters["element_frequency_per_s"] =
        benchmark::Counter(bench::ElementCount(network) * frequencies * state.iterations(),
                           benchmark::Counter::kIsRate);
}

BENCHMARK(TrumpetMultimodal)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
