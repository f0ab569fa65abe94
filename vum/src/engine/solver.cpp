// The solver: validation, then the plane-wave or the multimodal calculation.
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
namespace {

constexpr int MaxModes = 64;

} // namespace

class SolverWorkspace : public Workspace
{
public:
    PlaneWaveSolver::Scratch plane;
    std::unique_ptr<MultimodalSolver::Scratch> modal;
};

struct Solver::Impl
{
    explicit Impl(const Network& original)
        : network(original), chains(CompileNetwork(network)), plane(chains, network.settings)
    {
        if (network.settings.modes > 1)
            modal = std::make_unique<MultimodalSolver>(chains, network.settings);
    }
    Network network; // a copy: the compiled chains point at its names
    std::vector<CompiledChain> chains;
    PlaneWaveSolver plane;
    std::unique_ptr<MultimodalSolver> modal; // null for plane waves
};

Solver::Solver(const Network& network)
{
    const Settings& s = network.settings;
    if (!std::isfinite(s.temperature) || s.temperature < -100 || s.temperature > 200)
        throw Error("the temperature must be between -100 and 200 degrees Celsius");
    if (s.modes < 1)
        throw Error("the number of modes must be at least 1");
    if (s.modes > MaxModes)
        throw Error("the number of modes must not exceed " + std::to_string(MaxModes));
    impl = std::make_unique<Impl>(network);
}

Solver::~Solver() = default;

std::unique_ptr<Workspace> Solver::MakeWorkspace() const
{
    auto w = std::make_unique<SolverWorkspace>();
    w->plane = impl->plane.MakeScratch();
    if (impl->modal)
        w->modal = impl->modal->MakeScratch();
    return w;
}

void Solver::PlanBand(double low, double high, std::size_t count)
{
    if (impl->modal)
        impl->modal->PlanBand(low, high, count);
}

void Solver::PrepareBand(Workspace& workspace, const std::atomic<bool>& stop,
                         const std::function<void()>& betweenNodes) const
{
    if (impl->modal)
        impl->modal->BuildTables(*static_cast<SolverWorkspace&>(workspace).modal, stop,
                                 betweenNodes);
}

double Solver::BandProgress() const
{
    return impl->modal ? impl->modal->BandProgress() : 1;
}

std::size_t Solver::BatchSize() const
{
    return impl->modal ? 1 : numerics::LaneCount;
}

std::complex<double> Solver::InputImpedance(double frequency, Workspace& workspace) const
{
    std::complex<double> z;
    InputImpedances(&frequency, 1, &z, workspace);
    return z;
}

void Solver::InputImpedances(const double* frequencies, std::size_t count,
                             std::complex<double>* impedances, Workspace& workspace) const
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(frequencies[i]) || frequencies[i] < 0) {
            std::ostringstream text;
            text << "cannot compute at " << frequencies[i]
                 << " Hz: the frequency must not be negative";
            throw Error(text.str());
        }
    }
    auto& w = static_cast<SolverWorkspace&>(workspace);
    for (std::size_t start = 0; start < count; start += numerics::LaneCount) {
        const int block = int(std::min<std::size_t>(numerics::LaneCount, count - start));
        const double* f = frequencies + start;
        std::complex<double>* z = impedances + start;
        if (impl->modal) {
            for (int i = 0; i < block; ++i)
                z[i] = ModalImpedance(f[i], w);
        } else {
            PressureFlow states[numerics::LaneCount];
            impl->plane.InputStates(f, block, w.plane, states);
            for (int i = 0; i < block; ++i)
                z[i] = PlaneImpedance(states[i], f[i]);
        }
    }
}

std::complex<double> Solver::ModalImpedance(double frequency, SolverWorkspace& w) const
{
    if (frequency == 0) { // the plane-wave limit of every run at f = 0
        PressureFlow state;
        impl->plane.InputStates(&frequency, 1, w.plane, &state);
        return PlaneImpedance(state, frequency);
    }
    const std::complex<double> z = impl->modal->InputImpedance(frequency, *w.modal);
    return std::isinf(z.real()) ? z : Checked(z, frequency);
}

// p/U, with U = 0 (a lossless rigid end at f = 0, a lossless resonance hit exactly) as (+inf, 0).
std::complex<double> Solver::PlaneImpedance(const PressureFlow& state, double frequency) const
{
    if (state.u == 0.0)
        return {std::numeric_limits<double>::infinity(), 0};
    return Checked(state.p / state.u, frequency);
}

std::complex<double> Solver::Checked(std::complex<double> z, double frequency) const
{
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        std::ostringstream text;
        text << "cannot compute the input impedance of circuit \"" << *impl->chains[0].name
             << "\" at " << frequency << " Hz";
        throw Error(text.str());
    }
    return z;
}

} // namespace vum::engine
