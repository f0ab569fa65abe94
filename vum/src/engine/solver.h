// Input impedance of a network, one frequency at a time. A circuit takes three forms on its way
// here, each made once per calculation:
// - Network (network.h), the snapshot the calculation takes under the library lock: elements as
//   the user wrote them, so that the library's objects can change while the calculation runs;
// - CompiledChain (compiled_network.h), made by CompileNetwork: validated, terminations
//   resolved, elements reduced to the tubes, horns, jumps and branches both wave types share;
// - the plane-wave or modal chain, made by each solver: the steps its method computes at every
//   frequency (frustums with frozen losses; cylinders, profiles and mode-matching junctions),
//   holding whatever does not depend on frequency.
// InputImpedance is const and may run on several threads at once, each with its own Workspace.
#pragma once

#include "engine/network.h"

#include <atomic>
#include <complex>
#include <cstddef>
#include <functional>
#include <memory>

namespace vum::engine {

class SolverMethod; // the plane-wave or the multimodal calculation (solver.cpp)

// Per-thread scratch memory of the wave type's calculation that made it, so that the
// per-frequency work allocates nothing. Used only with the solver that made it.
class Workspace
{
public:
    virtual ~Workspace() = default;

private:
    friend class Solver;
    virtual void PrepareBand(const std::atomic<bool>& stop,
                             const std::function<void()>& betweenNodes) = 0;
    // Frequencies already checked to be finite and not negative.
    virtual void InputImpedances(const double* frequencies, std::size_t count,
                                 std::complex<double>* impedances) = 0;
};

class Solver
{
public:
    // Validates the network (vum::Error with a clear message on a refusal) and precomputes.
    explicit Solver(const Network& network);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    std::unique_ptr<Workspace> MakeWorkspace() const;

    // Z = p/U at the input of chains[0], in Pa·s/m³. Throws vum::Error naming the element and
    // the frequency when a frequency cannot be computed; never returns NaN.
    // An infinite impedance (a lossless rigid end at f = 0, a lossless resonance hit exactly)
    // is returned as (+infinity, 0).
    std::complex<double> InputImpedance(double frequency, Workspace& workspace) const;

    // The same at count frequencies at once, into impedances[0..count). Plane waves are computed
    // BatchSize() frequencies at a time, vectorised; the multimodal calculation one by one.
    void InputImpedances(const double* frequencies, std::size_t count,
                         std::complex<double>* impedances, Workspace& workspace) const;

    // A sweep of count frequencies from low to high is to come. A multimodal solver then
    // integrates each duct at a few frequencies of the band, once every thread of the sweep
    // has called PrepareBand (together, before its frequencies; it returns early when stop is
    // set), and interpolates in between. Nothing for plane waves. betweenNodes, when given, is
    // called on this thread before each integration it makes, for a thread that also reports.
    void PlanBand(double low, double high, std::size_t count);
    void PrepareBand(Workspace& workspace, const std::atomic<bool>& stop,
                     const std::function<void()>& betweenNodes = {}) const;
    // The share of the band's preparation done, growing to 1; 1 when there is none.
    double BandProgress() const;

    // How many frequencies one call of InputImpedances should take: the plane-wave block, or 1
    // for multimodal runs, whose single frequencies take long enough.
    std::size_t BatchSize() const;

private:
    Network network; // a copy: the compiled chains point at its names
    std::unique_ptr<SolverMethod> method;
};

} // namespace vum::engine
