// One second of 44.1 kHz reed sound of the clarinet example (the D3 fingering, all holes
// closed): the whole of it (impedance on the grid, reflection function, sound), and the sound
// alone from a ready reflection function. reflection_samples is the length of r the
// convolution runs over.
#include <benchmark/benchmark.h>
#include <design/fingering.h>
#include <design/playing.h>
#include <formats/library_circuit.h>

namespace {

struct Clarinet
{
    Clarinet()
    {
        VUMRootObject();
        Simulator = VUMCreateSimulator("bench", "FrequencyDomain", "MultiModal");
        Built = format::BuildCircuitFile(Simulator, KALVORI_CLARINET, std::nullopt, "", [] {},
                                         [](const std::string&) {});
        const std::string holes = design::FingeringAssignment(
            design::FindFingering(*Built.Document.Fingerings, "D3"));
        VUMSetParameter(Simulator, holes.c_str());
    }
    design::BoreResponse Bore() const
    {
        return design::CalculateBoreResponse(
            Simulator, Built.Circuit.Main,
            design::InputRadius(Built.Circuit.Main, Built.Circuit.References), 44100);
    }
    VUMHandle Simulator;
    format::BuiltCircuitFile Built;
};

const Clarinet& TheClarinet()
{
    static const Clarinet clarinet;
    return clarinet;
}

void ClarinetSecondWhole(benchmark::State& state)
{
    design::PlayingSetup setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(design::PlayBore(TheClarinet().Bore(), setup));
}

void ClarinetSecondSoundOnly(benchmark::State& state)
{
    const design::BoreResponse bore = TheClarinet().Bore();
    design::PlayingSetup setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(design::PlayBore(bore, setup));
    state.counters["reflection_samples"] = double(bore.Reflection.Samples.size());
}

BENCHMARK(ClarinetSecondWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClarinetSecondSoundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
