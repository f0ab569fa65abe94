// Plane-wave throughput: a whole calculation of a trumpet-like bore and of 1 000 cones,
// 20–4000 Hz at 1 Hz with losses, on one and on two threads.
#include "engine_bores.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vum;

void Run(benchmark::State& state, const engine::Network& network)
{
    const int threads = int(state.range(0));
    engine::Solver solver(network);
    const int frequencies = 3981;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::Sweep(solver, 20, 4000, 1, threads));
    state.counters["element_frequency_per_s"] =
        benchmark::Counter(double(bench::ElementCount(network)) * frequencies * state.iterations(),
                           benchmark::Counter::kIsRate);
}

void TrumpetPlaneWave(benchmark::State& state)
{
    Run(state, bench::Trumpet(1));
}

void ThousandCones(benchmark::State& state)
{
    Run(state, bench::ManyCones());
}

BENCHMARK(TrumpetPlaneWave)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(ThousandCones)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
