// Multimodal throughput: the trumpet-like bore with N = 2, 4, 8, 16, 32 modes, 20–2000 Hz at 5 Hz,
// lossy, two threads, by the library's frequency loop (the band's tables first, then the
// frequencies); the median of three runs. peak_memory_MB is the peak resident memory of this
// process so far.
#include "calculation/frequency_sweep.h"
#include "support/engine_bores.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace vum;

void TrumpetMultimodal(benchmark::State& state)
{
    const int modes = int(state.range(0));
    const engine::Network network = bench::Trumpet(modes);
    const FrequencyRange range{20, 5, 397}; // 20–2000 Hz
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepFrequencies(network, range, nullptr, "bench", 2));
    state.counters["element_frequency_per_s"] = benchmark::Counter(
        bench::ElementCount(network) * double(range.count) * double(state.iterations()),
        benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_memory_MB"] = double(usage.ru_maxrss) / 1024;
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
