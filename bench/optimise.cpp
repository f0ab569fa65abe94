// Bringing designs in tune (design/optimiser.h): the six-hole example from its evenly spread
// start, and a clarinet-like bore of eight holes with sixteen fingerings in two registers and
// sixteen free parameters, locally and globally. Each reports its evaluations and the worst
// deviation left, in cents. Run on two cores: taskset -c 0,1.
#include <benchmark/benchmark.h>
#include <cmath>
#include <design/optimiser.h>
#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <formats/note_names.h>
#include <formats/text_input.h>
#include <stdexcept>
#include <string>

namespace {

format::CircuitDocument Read(const char* path)
{
    const std::optional<format::OpenedFile> file = format::OpenDiskFile(path);
    if (!file)
        throw std::runtime_error(std::string("cannot open ") + path);
    return format::ReadCircuitFile(file->Contents);
}

// The note the given number of semitones above the named one.
std::string Above(const std::string& note, int semitones)
{
    return format::NearestNote(*format::NoteFrequency(note) * std::exp2(semitones / 12.0)).Name;
}

// The clarinet example's eight first-register fingerings from D3 and each overblown to its
// twelfth; the seven pieces between the holes spread evenly, every hole 0.35 cm; the eight
// upper pieces and the eight holes free.
format::CircuitDocument ClarinetLike()
{
    format::CircuitDocument document = Read(KALVORI_EXAMPLES "/clarinet-fingerings.kalvori");
    std::vector<format::Fingering>& rows = document.Fingerings->Rows;
    rows.resize(8);
    for (std::size_t i = 0; i < 8; ++i) {
        format::Fingering twelfth = rows[i];
        twelfth.Name += " (twelfth)";
        twelfth.Note.Name = Above(rows[i].Note.Name, 19);
        twelfth.Register = 2;
        rows.push_back(twelfth);
    }
    format::OptimisationProblem problem;
    double between = 0;
    for (int i = 2; i <= 8; ++i)
        for (const format::CircuitParameter& p : document.Blocks[2 * i - 2].Parameters)
            if (p.Name == "length")
                between += std::stod(p.Value) / 7;
    for (format::CircuitBlock& block : document.Blocks)
        for (format::CircuitParameter& parameter : block.Parameters) {
            if (block.Prototype == "ToneHole" && parameter.Name == "radius") {
                parameter.Value = "0.35";
                problem.Free.push_back({block.Name, "radius", 0.15, 0.6});
            } else if (block.Name.rfind("Bore", 0) == 0 && parameter.Name == "length") {
                if (block.Name != "Bore1")
                    parameter.Value = std::to_string(between);
                problem.Free.push_back(
                    {block.Name, "length", block.Name == "Bore1" ? 10.0 : 0.5,
                     block.Name == "Bore1" ? 40.0 : 15.0});
            }
        }
    document.Optimise = problem;
    return document;
}

void Tune(benchmark::State& state, const format::CircuitDocument& document, bool global)
{
    if (VUMRootObject() == nullptr)
        throw std::runtime_error("the library does not start");
    const std::string start = format::FindStartBlock(document);
    design::OptimisationResult result;
    for (auto _ : state)
        result = design::Optimise(document, start, {global, 0, 0});
    double worst = 0;
    for (const design::TuningRow& row : result.After)
        worst = std::max(worst, std::abs(row.Cents));
    state.counters["evaluations"] = result.Evaluations;
    state.counters["worst_cents"] = worst;
    VUMRootDestroy();
}

void SixHolesFromTheirEvenStart(benchmark::State& state)
{
    Tune(state, Read(KALVORI_EXAMPLES "/six-hole-reed.kalvori"), false);
}

void ClarinetLikeLocal(benchmark::State& state)
{
    Tune(state, ClarinetLike(), false);
}

void ClarinetLikeGlobal(benchmark::State& state)
{
    Tune(state, ClarinetLike(), true);
}

} // namespace

BENCHMARK(SixHolesFromTheirEvenStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClarinetLikeLocal)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(ClarinetLikeGlobal)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
