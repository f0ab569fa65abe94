// Plane-wave throughput: a whole calculation of a trumpet-like bore and of 1 000 cones,
// 20–4000 Hz at 1 Hz with losses, on one and on two threads, by the library's frequency loop.
// peak_memory_MB is the peak resident memory of this process so far (the calculation and the
// benchmark framework).
#include "calculation/frequency_sweep.h"
#include "support/engine_bores.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace vum;

void Run(benchmark::State& state, const engine::Network& network)
{
    const unsigned threads = unsigned(state.range(0));
    const FrequencyRange range{20, 1, 3981}; // 20–4000 Hz
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepFrequencies(network, range, nullptr, "bench", threads));
    state.counters["element_frequency_per_s"] = benchmark::Counter(
        double(bench::ElementCount(network)) * double(range.count) * double(state.iterations()),
        benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_memory_MB"] = double(usage.ru_maxrss) / 1024;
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
