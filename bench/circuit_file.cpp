// Saving and opening a circuit of 10 000 blocks: writing its file, and reading one back with
// everything an open does before it touches the user's circuit (parse, check against the
// library) and then creating its elements.
#include <benchmark/benchmark.h>
#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <string>

namespace {

constexpr int BlockCount = 10000;

// A long bore of cones with a tone hole (a cylinder and a termination) every 25 blocks; every
// fifth cone's r1 follows the cone before it, as an expression.
format::CircuitDocument LargeCircuit()
{
    format::CircuitDocument document;
    document.Settings = {{"LowerFrequencyLimit", "10"}, {"HigherFrequencyLimit", "1800"},
                         {"FrequencyStep", "2"},        {"NumberOfModes", "1"},
                         {"Temperature", "20"},         {"Losses", "1"}};
    std::string previous;
    for (int i = 0; static_cast<int>(document.Blocks.size()) < BlockCount; ++i) {
        const std::string name = "C" + std::to_string(i);
        const std::string r1 =
            i % 5 == 0 && !previous.empty() ? previous + ".r2" : std::to_string(0.5 + i * 1e-4);
        document.Blocks.push_back(
            {name,
             "Cone",
             50 + 100 * (i % 9),
             50 + 50 * (i / 9),
             {{"length", "0.0125"}, {"r1", r1}, {"r2", std::to_string(0.5 + (i + 1) * 1e-4)}}});
        if (!previous.empty())
            document.Wires.push_back({previous, 0, name, 0});
        if (i % 25 == 24) {
            const std::string hole = "H" + std::to_string(i), end = "E" + std::to_string(i);
            document.Blocks.push_back(
                {hole, "Cylinder", 0, 0, {{"length", "0.4"}, {"radius", "0.3"}}});
            document.Blocks.push_back(
                {end, "TerminationModel", 0, 0, {{"termination", "Zorumski"}}});
            document.Wires.push_back({name, 0, hole, 0});
            document.Wires.push_back({hole, 0, end, 0});
        }
        previous = name;
    }
    return document;
}

void WriteLargeCircuit(benchmark::State& state)
{
    const format::CircuitDocument document = LargeCircuit();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = format::WriteCircuitFile(document);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["blocks"] = static_cast<double>(document.Blocks.size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// What a save reads from the library before it writes: every block's and the simulator's
// parameters.
void ReadLargeCircuitFromLibrary(benchmark::State& state)
{
    VUMRootObject();
    const format::CircuitDocument document = LargeCircuit();
    const VUMHandle simulator = VUMCreateSimulator("Bench", "FrequencyDomain", "MultiModal");
    const format::CircuitElements elements = format::CreateCircuitElements(simulator, document);
    for (auto _ : state) {
        std::size_t count = format::ReadLibraryParameters(simulator).size();
        for (const format::CircuitBlock& block : document.Blocks)
            count += format::ReadLibraryParameters(elements.at(block.Name)).size();
        benchmark::DoNotOptimize(count);
    }
    VUMRootDestroy();
}

void ReadAndCheckLargeCircuit(benchmark::State& state)
{
    VUMRootObject();
    const std::string text = format::WriteCircuitFile(LargeCircuit());
    for (auto _ : state) {
        const format::CircuitDocument document = format::ReadCircuitFile(text);
        format::CheckCircuitDocument(document);
        benchmark::DoNotOptimize(document.Blocks.data());
    }
    VUMRootDestroy();
}

// The whole open: read, check, then settings and elements in a simulator of its own.
void OpenLargeCircuit(benchmark::State& state)
{
    VUMRootObject();
    const std::string text = format::WriteCircuitFile(LargeCircuit());
    for (auto _ : state) {
        const VUMHandle simulator = VUMCreateSimulator("Bench", "FrequencyDomain", "MultiModal");
        const format::CircuitDocument document = format::ReadCircuitFile(text);
        format::CheckCircuitDocument(document);
        format::ApplyCircuitSettings(simulator, document.Settings);
        benchmark::DoNotOptimize(format::CreateCircuitElements(simulator, document).size());
        state.PauseTiming();
        VUMDestroySimulator(simulator);
        state.ResumeTiming();
    }
    VUMRootDestroy();
}

BENCHMARK(WriteLargeCircuit)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLargeCircuitFromLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndCheckLargeCircuit)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLargeCircuit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
