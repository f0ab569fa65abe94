// Multimodal throughput: the trumpet-like bore with N = 2, 4, 8, 16, 32 modes, 20–2000 Hz at 5 Hz,
// lossy, two threads. GFLOP/s by the cost model: 35·N³ per cylinder with its junction,
// 168·N³ per kept Riccati half step in cones (a double step is 14 stages of three complex
// products, 8·N³ flops each), plus the Zorumski matrix per frequency.
#include "acoustics/duct_modes.h"
#include "acoustics/modal_riccati.h"
#include "base/pi.h"
#include "engine_bores.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vum;
using vum::Pi;

double ModelFlops(const engine::Network& network, int modes, double low, double high, double step)
{
    const acoustics::AirProperties air = acoustics::AirAt(network.settings.temperature);
    const acoustics::DuctModes duct(modes);
    const acoustics::ModalRiccati riccati(air, duct, true);
    acoustics::RiccatiScratch scratch(modes);
    const double n3 = double(modes) * modes * modes;
    double flops = 0;
    for (double f = low; f <= high + 1e-9; f += step) {
        for (const engine::Item& item : network.chains[0].items) {
            const engine::Element& e = item.element;
            if (e.kind == engine::ElementKind::Cylinder) {
                flops += 35 * n3;
            } else {
                acoustics::DuctProfile profile;
                profile.r1 = e.r1;
                profile.r2 = e.r2;
                profile.length = e.length;
                scratch.reflection.setZero(); // steps for a matched load
                riccati.Propagate(profile, 2 * Pi * f, scratch);
                flops += 168 * n3 * scratch.steps + 26 * n3;
            }
        }
        flops += 5100.0 * (modes * modes + 50);
    }
    return flops;
}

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
    state.counters["model_GFLOP_per_s"] =
        benchmark::Counter(ModelFlops(network, modes, 20, 2000, 5) * 1e-9 * state.iterations(),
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
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
