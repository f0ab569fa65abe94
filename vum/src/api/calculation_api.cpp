// The calculation entry points: compile a snapshot under the lock, compute without it, store the
// curve under the lock again.
#include "api/boundary.h"
#include "base/error.h"
#include "calculation/circuit_snapshot.h"
#include "calculation/frequency_sweep.h"
#include "core/registry.h"
#include "params/parameter_evaluator.h"

#include <optional>

using namespace vum;
using namespace vum::api;

namespace {

struct Snapshot
{
    engine::Network network;
    std::vector<double> frequencies;
    VUMProgressFunction progress = nullptr;
    std::uintptr_t circuitId = 0;
    std::string circuitName;
};

// Most threads a caller may ask for: far beyond any machine, and a bound on what a typing error
// could start.
constexpr int MostThreads = 4096;

// A list of frequencies given by the caller.
struct FrequencyList
{
    const double* frequencies;
    int count;
};

// At the listed frequencies, or over the simulator's range when there is no list.
VUMHandle Calculate(VUMHandle circuit, int threads, const char* operation,
                    std::optional<FrequencyList> list = std::nullopt)
{
    Snapshot snapshot;
    const bool compiled = Call(operation, false, [&] {
        const Circuit& target = ResolveAs<Circuit>(circuit, Kind::Circuit, operation, "circuit");
        if (threads < 0 || threads > MostThreads)
            throw Error(std::string(operation) + ": the count of threads " +
                        std::to_string(threads) + " is out of range: it must be 0 (as many as " +
                        "the process may run on) to " + std::to_string(MostThreads) + ".");
        if (list) {
            snapshot.frequencies = ReadFrequencyList(list->frequencies, list->count);
        } else {
            params::ParameterEvaluator values(target.Owner());
            snapshot.frequencies = ReadFrequencyRange(target.Owner(), values).Frequencies();
        }
        snapshot.network = SnapshotCircuit(target);
        // A list is calculated without reports: the few points of a search would report
        // thousands of times to a function watching a sweep elsewhere.
        snapshot.progress = list ? nullptr : TheLibrary().progress;
        snapshot.circuitId = target.Id();
        snapshot.circuitName = target.Name();
        return true;
    });
    if (!compiled)
        return nullptr;

    std::vector<VUMTriple> points;
    try {
        points = SweepFrequencies(snapshot.network, snapshot.frequencies, snapshot.progress,
                                  "impedance of " + snapshot.circuitName, unsigned(threads));
    } catch (const std::bad_alloc&) {
        SetLastError(std::string(operation) + ": out of memory.");
        return nullptr;
    } catch (const std::exception& error) {
        SetLastError(error.what());
        return nullptr;
    } catch (...) {
        SetLastError(std::string(operation) + ": an unknown failure occurred.");
        return nullptr;
    }

    return Call(operation, VUMHandle{}, [&] {
        Object* target = registry::Find(snapshot.circuitId);
        if (!target)
            throw Error("The circuit \"" + snapshot.circuitName +
                        "\" was destroyed during its calculation; the result is discarded.");
        Circuit& owner = static_cast<Circuit&>(*target);
        owner.SetCurve(std::make_unique<CurveProperty>(std::move(points)));
        return ToHandle(*owner.Curve());
    });
}

} // namespace

extern "C" VUMHandle VUMInputImpedance(VUMHandle circuit)
{
    return Calculate(circuit, 0, "VUMInputImpedance");
}

extern "C" VUMHandle VUMInputImpedanceOnThreads(VUMHandle circuit, int threads)
{
    return Calculate(circuit, threads, "VUMInputImpedanceOnThreads");
}

extern "C" VUMHandle VUMInputImpedanceAt(VUMHandle circuit, const double* frequencies, int count,
                                         int threads)
{
    return Calculate(circuit, threads, "VUMInputImpedanceAt", FrequencyList{frequencies, count});
}
