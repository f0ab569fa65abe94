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

class SolverWorkspace : public Workspace
{
public:
    PlaneWaveSolver::Scratch plane;
    std::unique_ptr<MultimodalSolver::Scratch> modal;
};

} // namespace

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

std::complex<double> Solver::InputImpedance(double frequency, Workspace& workspace) const
{
    if (!std::isfinite(frequency) || frequency < 0) {
        std::ostringstream text;
        text << "cannot compute at " << frequency << " Hz: the frequency must not be negative";
        throw Error(text.str());
    }
    auto& w = static_cast<SolverWorkspace&>(workspace);
    std::complex<double> z;
    if (impl->modal && frequency > 0) {
        z = impl->modal->InputImpedance(frequency, *w.modal);
        if (std::isinf(z.real()))
            return z;
    } else { // plane waves, and the plane-wave limit of every run at f = 0
        const PressureFlow state = impl->plane.ChainInput(0, frequency, w.plane);
        if (state.u == 0.0)
            return {std::numeric_limits<double>::infinity(), 0};
        z = state.p / state.u;
    }
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        std::ostringstream text;
        text << "cannot compute the input impedance of circuit \"" << *impl->chains[0].name
             << "\" at " << frequency << " Hz";
        throw Error(text.str());
    }
    return z;
}

} // namespace vum::engine
