// The solver: validation, then the plane-wave or the multimodal calculation, chosen once.
//
// An infinite input impedance (a lossless rigid end at f = 0, or a lossless resonance hit
// exactly) is returned as (+inf, 0): real part +infinity, imaginary part zero.
#include "engine/solver.h"

#include "base/error.h"
#include "engine/compiled_network.h"
#include "engine/multimodal_solver.h"
#include "engine/plane_wave_solver.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace vum::engine {

// What a solver does for its wave type: the workspaces its threads compute in, the size of
// their batches and the band's preparation (multimodal only).
class SolverMethod
{
public:
    // Solver owns its method through a pointer to this base, so deleting it has to reach the
    // derived class.
    virtual ~SolverMethod() = default;
    virtual std::unique_ptr<Workspace> MakeWorkspace() const = 0;
    virtual std::size_t BatchSize() const = 0;
    // A method with no band to prepare inherits these two: planning does nothing and progress
    // reads 1 at once, so a caller need not ask which wave type is running.
    virtual void PlanBand(double, double, std::size_t) {}
    virtual double BandProgress() const { return 1; }
};

namespace {

constexpr int MaxModes = 64;

// Runs before the network is compiled, so bad settings are refused first. Both ends of each range
// are accepted: -100 and 200 degrees, 1 and 64 modes.
void CheckSettings(const Settings& s)
{
    // The finiteness test is needed for NaN, which compares false with both limits and would
    // otherwise pass.
    if (!std::isfinite(s.temperature) || s.temperature < -100 || s.temperature > 200)
        throw Error("the temperature must be between -100 and 200 degrees Celsius");
    if (s.modes < 1)
        throw Error("the number of modes must be at least 1");
    if (s.modes > MaxModes)
        throw Error("the number of modes must not exceed " + std::to_string(MaxModes));
}

// Lets a finite impedance through unchanged and throws on NaN or infinity in either part. Callers
// must therefore deal with a legitimate infinite impedance before calling it.
std::complex<double> Checked(std::complex<double> z, const std::string& circuit, double frequency)
{
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        std::ostringstream text;
        text << "cannot compute the input impedance of circuit \"" << circuit << "\" at "
             << frequency << " Hz";
        throw Error(text.str());
    }
    return z;
}

// p/U, with U = 0 (a lossless rigid end at f = 0, a lossless resonance hit exactly) as (+inf, 0).
std::complex<double> PlaneImpedance(const PressureFlow& state, const std::string& circuit,
                                    double frequency)
{
    // Tested before the division, which would give a non-finite quotient that Checked refuses. The
    // comparison is exact: a tiny nonzero flow is still divided, and throws if the quotient
    // overflows.
    if (state.u == 0.0)
        return {std::numeric_limits<double>::infinity(), 0};
    return Checked(state.p / state.u, circuit, frequency);
}

// A method's scratch, with the method that computes in it.
template <class Method> class MethodWorkspace final : public Workspace
{
public:
    explicit MethodWorkspace(const Method& method) : method(method), scratch(method.MakeScratch())
    {
    }

private:
    // Private here as in Workspace: Solver reaches these overrides through the base class, whose
    // friend it is.
    void PrepareBand(const std::atomic<bool>& stop,
                     const std::function<void()>& betweenNodes) override
    {
        method.PrepareBand(scratch, stop, betweenNodes);
    }
    void InputImpedances(const double* frequencies, std::size_t count,
                         std::complex<double>* impedances) override
    {
        method.InputImpedances(frequencies, count, impedances, scratch);
    }

    // Held by reference and const: several workspaces share one method, each changing only its own
    // scratch. A workspace must not outlive the solver that made it.
    const Method& method;
    typename Method::Scratch scratch;
};

// Adapts PlaneWaveSolver to batches of any length, by cutting them into blocks of lanes and
// turning each projective state into an impedance.
class PlaneWaveMethod final : public SolverMethod
{
public:
    PlaneWaveMethod(const std::vector<CompiledChain>& chains, const Settings& settings)
        : solver(chains, settings), circuit(*chains[0].name)
    {
    }

    using Scratch = PlaneWaveSolver::Scratch;
    Scratch MakeScratch() const { return solver.MakeScratch(); }

    std::unique_ptr<Workspace> MakeWorkspace() const override
    {
        return std::make_unique<MethodWorkspace<PlaneWaveMethod>>(*this);
    }
    std::size_t BatchSize() const override { return numerics::LaneCount; }

    // Empty, but required: MethodWorkspace calls it on whichever method it is instantiated with.
    void PrepareBand(Scratch&, const std::atomic<bool>&, const std::function<void()>&) const {}

    void InputImpedances(const double* frequencies, std::size_t count,
                         std::complex<double>* impedances, Scratch& scratch) const
    {
        for (std::size_t start = 0; start < count; start += numerics::LaneCount) {
            // The last block may be short: if LaneCount were 8, a count of 20 would give blocks of
            // 8, 8 and 4. Only the first block entries of states are read afterwards.
            const int block = int(std::min<std::size_t>(numerics::LaneCount, count - start));
            const double* f = frequencies + start;
            PressureFlow states[numerics::LaneCount];
            solver.InputStates(f, block, scratch, states);
            for (int i = 0; i < block; ++i)
                impedances[start + i] = PlaneImpedance(states[i], circuit, f[i]);
        }
    }

private:
    PlaneWaveSolver solver;
    // Refers to the name the chains point at, not to the chains, which are gone once MakeMethod
    // returns.
    const std::string& circuit;
};

// Holds both solvers, built from the same chains: the modal one computes every frequency above
// zero, the plane-wave one answers f = 0.
class MultimodalMethod final : public SolverMethod
{
public:
    MultimodalMethod(const std::vector<CompiledChain>& chains, const Settings& settings)
        : plane(chains, settings), modal(chains, settings), circuit(*chains[0].name)
    {
    }

    // The plane-wave scratch serves f = 0.
    struct Scratch
    {
        PlaneWaveSolver::Scratch plane;
        std::unique_ptr<MultimodalSolver::Scratch> modal;
    };
    Scratch MakeScratch() const { return {plane.MakeScratch(), modal.MakeScratch()}; }

    std::unique_ptr<Workspace> MakeWorkspace() const override
    {
        return std::make_unique<MethodWorkspace<MultimodalMethod>>(*this);
    }
    std::size_t BatchSize() const override { return 1; }
    void PlanBand(double low, double high, std::size_t count) override
    {
        modal.PlanBand(low, high, count);
    }
    double BandProgress() const override { return modal.BandProgress(); }

    void PrepareBand(Scratch& scratch, const std::atomic<bool>& stop,
                     const std::function<void()>& betweenNodes) const
    {
        modal.BuildTables(*scratch.modal, stop, betweenNodes);
    }

    void InputImpedances(const double* frequencies, std::size_t count,
                         std::complex<double>* impedances, Scratch& scratch) const
    {
        for (std::size_t i = 0; i < count; ++i)
            impedances[i] = InputImpedance(frequencies[i], scratch);
    }

private:
    std::complex<double> InputImpedance(double frequency, Scratch& scratch) const
    {
        if (frequency == 0) { // the plane-wave limit of every run at f = 0
            PressureFlow state;
            plane.InputStates(&frequency, 1, scratch.plane, &state);
            return PlaneImpedance(state, circuit, frequency);
        }
        const std::complex<double> z = modal.InputImpedance(frequency, *scratch.modal);
        // An infinite real part is returned as it came, because Checked would throw on it; NaN is
        // not infinite and so still reaches Checked.
        return std::isinf(z.real()) ? z : Checked(z, circuit, frequency);
    }

    PlaneWaveSolver plane;
    MultimodalSolver modal;
    const std::string& circuit;
};

// One mode selects plane waves, 2 to 64 the multimodal calculation. The network passed in must
// outlive the method, which keeps a reference to a name inside it.
std::unique_ptr<SolverMethod> MakeMethod(const Network& network)
{
    const std::vector<CompiledChain> chains = CompileNetwork(network);
    if (network.settings.modes > 1)
        return std::make_unique<MultimodalMethod>(chains, network.settings);
    return std::make_unique<PlaneWaveMethod>(chains, network.settings);
}

} // namespace

Solver::Solver(const Network& original) : network(original)
{
    CheckSettings(network.settings);
    // Built from the member copy, not from the caller's network, so that the names stay valid for
    // the solver's lifetime. The method is declared after the network and is thus destroyed before
    // it.
    method = MakeMethod(network);
}

// Defined here because the header only declares SolverMethod, and destroying the unique_ptr needs
// the complete type.
Solver::~Solver() = default;

std::unique_ptr<Workspace> Solver::MakeWorkspace() const
{
    return method->MakeWorkspace();
}

void Solver::PlanBand(double low, double high, std::size_t count)
{
    // Not const, unlike the calls that threads share: plan the band before any thread enters
    // PrepareBand.
    method->PlanBand(low, high, count);
}

void Solver::PrepareBand(Workspace& workspace, const std::atomic<bool>& stop,
                         const std::function<void()>& betweenNodes) const
{
    // Goes through the workspace, which carries its own method; this solver's method is not
    // consulted, so a workspace from another solver would prepare that one's band.
    workspace.PrepareBand(stop, betweenNodes);
}

double Solver::BandProgress() const
{
    return method->BandProgress();
}

std::size_t Solver::BatchSize() const
{
    return method->BatchSize();
}

std::complex<double> Solver::InputImpedance(double frequency, Workspace& workspace) const
{
    std::complex<double> z;
    // A batch of one, so a single frequency gets the same checks and the same path as a sweep.
    InputImpedances(&frequency, 1, &z, workspace);
    return z;
}

void Solver::InputImpedances(const double* frequencies, std::size_t count,
                             std::complex<double>* impedances, Workspace& workspace) const
{
    // The whole batch is checked before anything is computed, so a bad frequency leaves impedances
    // untouched. Zero is allowed; NaN needs the finiteness test, since it does not compare as
    // negative.
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(frequencies[i]) || frequencies[i] < 0) {
            std::ostringstream text;
            text << "cannot compute at " << frequencies[i]
                 << " Hz: the frequency must not be negative";
            throw Error(text.str());
        }
    }
    // If this throws partway, entries computed before the failing frequency may already have been
    // written.
    workspace.InputImpedances(frequencies, count, impedances);
}

} // namespace vum::engine
