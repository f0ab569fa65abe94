// The deviations of a design's fingerings from their notes, calculated side by side.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <design/fingering.h>
#include <design/playing_frequency.h>
#include <design/tuning_objective.h>
#include <formats/impedance_csv.h>
#include <formats/note_names.h>
#include <sched.h>
#include <stdexcept>
#include <thread>

namespace design {
namespace {

// Measures how far each fingering of a design sounds from its note, in cents, and condenses the
// deviations into one weighted cost. The constructor builds a separate circuit per fingering, so
// that Deviations can assign the same free parameters to all of them and search their playing
// frequencies on several threads. Deviations and Cost both follow the order of the fingering
// table, which is how a deviation finds its weight.
unsigned ThreadsTheProcessMayRunOn()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

double TargetOf(const format::Fingering& fingering, double a4)
{
    return fingering.Note.Name.empty() ? fingering.Note.Frequency
                                       : *format::NoteFrequency(fingering.Note.Name, a4);
}

} // namespace

// The circuit keeps what is assigned to it, so one Fingered may be used by just one thread at a
// time.
struct TuningObjective::Fingered
{
    Fingered(const format::CircuitDocument& document, const std::string& start,
             const format::Fingering& fingering)
        : Circuit(document, start), Weight(fingering.Weight)
    {
        // Assigned after the start text, so the fingering's own settings win where both name the
        // same parameter.
        Circuit.Assign(FingeringAssignment(fingering));
        Search.Target = TargetOf(fingering, document.Fingerings->A4);
        Search.Register = fingering.Register;
        Search.Extremum = document.Fingerings->Resonance;
        Search.Lowest = Circuit.Number("", "LowerFrequencyLimit");
    }

    double Deviation(const std::string& assignments) const
    {
        try {
            Circuit.Assign(assignments);
            const std::optional<double> frequency = PlayingFrequency(Circuit.Circuit(), Search);
            // Positive is sharp: 443 Hz against a target of 440 Hz gives about 11.8 cents. The
            // penalty also stands for a search that finds no frequency.
            return frequency ? 1200 * std::log2(*frequency / Search.Target) : PenaltyCents;
        } catch (const std::runtime_error&) {
            return PenaltyCents; // a design the library refuses plays nothing
        }
    }

    DocumentCircuit Circuit;
    ResonanceSearch Search;
    double Weight;
};

TuningObjective::TuningObjective(const format::CircuitDocument& document,
                                 const std::string& start, int threadCount)
{
    if (!document.Fingerings)
        throw std::invalid_argument("the circuit has no fingering table to bring in tune");
    if (document.Optimise)
        free = document.Optimise->Free;
    for (const format::Fingering& fingering : document.Fingerings->Rows)
        fingerings.push_back(std::make_unique<Fingered>(document, start, fingering));
    threads = threadCount > 0 ? static_cast<unsigned>(threadCount) : ThreadsTheProcessMayRunOn();
    // More threads than fingerings would idle. An empty table still gets one, the calling thread,
    // which then finds no work.
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(fingerings.size())));
}

// Defined here because destroying the fingerings needs the complete type Fingered.
TuningObjective::~TuningObjective() = default;

std::vector<double> TuningObjective::Deviations(const std::vector<double>& values) const
{
    if (values.size() != free.size())
        throw std::invalid_argument("the design has " + std::to_string(free.size()) +
                                    " free parameters, not " + std::to_string(values.size()));
    std::string assignments;
    for (std::size_t i = 0; i < free.size(); ++i)
        assignments += free[i].Block + "." + free[i].Parameter + " = " +
                       format::CsvNumber(values[i]) + "; ";
    std::vector<double> deviations(fingerings.size());
    // Each increment hands out a different index, so no two threads share a circuit or write the
    // same deviation, and a slow fingering does not hold up the others.
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(threads);
    const auto work = [&](unsigned thread) {
        try {
            for (std::size_t i = next++; i < fingerings.size(); i = next++)
                deviations[i] = fingerings[i]->Deviation(assignments);
        } catch (...) {
            // An exception leaving a helper thread would end the program, so it is stored in that
            // thread's own slot. Moving the counter to the end keeps the others from starting
            // further fingerings.
            failures[thread] = std::current_exception();
            next = fingerings.size();
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work, t);
    work(0);
    // All helpers must have finished before the failures and deviations are read.
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return deviations;
}

// Weights 2 and 1 with deviations of 10 and -5 cents cost 200 + 25 = 225.
double TuningObjective::Cost(const std::vector<double>& deviations) const
{
    double cost = 0;
    for (std::size_t i = 0; i < deviations.size(); ++i)
        cost += fingerings[i]->Weight * deviations[i] * deviations[i];
    return cost;
}

} // namespace design
