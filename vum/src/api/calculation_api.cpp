// The calculation entry point: compile a snapshot under the lock, compute without it, store the
// curve under the lock again.
#include "api/boundary.h"
#include "base/error.h"
#include "calculation/circuit_snapshot.h"
#include "calculation/frequency_sweep.h"
#include "core/registry.h"
#include "params/parameter_evaluator.h"

using namespace vum;
using namespace vum::api;

namespace {

// Calculates the input impedance curve of one circuit and attaches it to that circuit. The struct
// carries what the sweep needs out of the first locked step, so that the sweep can run while other
// threads use the library. The circuit itself goes along only as its id and name: the id lets the
// last locked step look the circuit up again, and the name serves the messages.
struct Snapshot
{
    engine::Network network;
    FrequencyRange range;
    VUMProgressFunction progress = nullptr;
    std::uintptr_t circuitId = 0;
    std::string circuitName;
};

} // namespace

extern "C" VUMHandle VUMInputImpedance(VUMHandle circuit)
{
    const char* operation = "VUMInputImpedance";
    Snapshot snapshot;
    const bool compiled = Call(operation, false, [&] {
        const Circuit& target = ResolveAs<Circuit>(circuit, Kind::Circuit, operation, "circuit");
        params::ParameterEvaluator values(target.Owner());
        snapshot.range = ReadFrequencyRange(target.Owner(), values);
        snapshot.network = SnapshotCircuit(target);
        snapshot.progress = TheLibrary().progress;
        snapshot.circuitId = target.Id();
        snapshot.circuitName = target.Name();
        return true;
    });
    // Call has already recorded the reason as the last error, so nothing is set here.
    if (!compiled)
        return nullptr;

    std::vector<VUMTriple> points;
    // Call would hold the library lock for the whole sweep, so its exception handling is repeated
    // here without the lock.
    try {
        points = SweepFrequencies(snapshot.network, snapshot.range, snapshot.progress,
                                  "impedance of " + snapshot.circuitName);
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
        // The lock was free during the sweep, so a pointer kept from the first step could dangle;
        // the id simply finds nothing once the circuit is gone.
        Object* target = registry::Find(snapshot.circuitId);
        if (!target)
            throw Error("The circuit \"" + snapshot.circuitName +
                        "\" was destroyed during its calculation; the result is discarded.");
        Circuit& owner = static_cast<Circuit&>(*target);
        owner.SetCurve(std::make_unique<CurveProperty>(std::move(points)));
        return ToHandle(*owner.Curve());
    });
}
