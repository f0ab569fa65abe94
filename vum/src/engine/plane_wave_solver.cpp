// Plane waves: cones (cylinders are cones with r1 = r2) with frozen losses at the log-mean
// radius and automatic subdivision, Bessel horns analytic without losses and as graded cones
// with losses, bore jumps transparent.
#include "engine/plane_wave_solver.h"

#include "acoustics/bend.h"
#include "acoustics/piston_radiation.h"
#include "acoustics/unflanged_radiation.h"
#include "base/error.h"
#include "base/pi.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vum::engine {
namespace {

constexpr double SubdivisionRatio = 1.2;          // r_max/r_min of one frozen-loss frustum
constexpr double HornGrading = 0.03;              // segment length / distance to the singular point
constexpr double HornWavelengthFrequency = 10000; // segments ≤ λ/10 up to this frequency

[[noreturn]] void CannotCompute(const std::string& name, double frequency)
{
    std::ostringstream text;
    text << "cannot compute element \"" << name << "\" at " << frequency << " Hz";
    throw Error(text.str());
}

void Normalise(PressureFlow& s)
{
    const double scale = std::max(std::abs(s.p.real()) + std::abs(s.p.imag()),
                                  std::abs(s.u.real()) + std::abs(s.u.imag()));
    if (scale > 0 && std::isfinite(scale)) {
        s.p /= scale;
        s.u /= scale;
    }
}

bool Finite(const PressureFlow& s)
{
    return std::isfinite(s.p.real()) && std::isfinite(s.p.imag()) && std::isfinite(s.u.real()) &&
           std::isfinite(s.u.imag()) && (s.p != 0.0 || s.u != 0.0);
}

} // namespace

PlaneWaveSolver::PlaneWaveSolver(const std::vector<CompiledChain>& compiled,
                                 const Settings& settings)
    : air(acoustics::AirAt(settings.temperature)), losses(settings.losses)
{
    for (const CompiledChain& c : compiled) {
        PlaneChain chain{{},
                         c.termination,
                         c.endRadius,
                         c.terminationName ? c.terminationName : c.parts.back().name};
        for (const Part& part : c.parts) {
            switch (part.kind) {
            case Part::Kind::Tube:
                AddTube(chain.steps, part, part.r1, part.r2, part.length);
                break;
            case Part::Kind::Horn:
                if (losses) {
                    acoustics::BesselHorn horn(part.r1, part.r2, part.length, part.flare);
                    const auto nodes = horn.SegmentNodes(
                        HornGrading, air.soundSpeed / HornWavelengthFrequency / 10);
                    for (size_t i = 0; i + 1 < nodes.size(); ++i)
                        AddTube(chain.steps, part, horn.Radius(nodes[i]), horn.Radius(nodes[i + 1]),
                                nodes[i + 1] - nodes[i]);
                } else {
                    Step step;
                    step.kind = Step::Kind::Horn;
                    step.name = part.name;
                    step.horn = int(horns.size());
                    horns.emplace_back(part.r1, part.r2, part.length, part.flare);
                    chain.steps.push_back(step);
                }
                break;
            case Part::Kind::Jump:
                break; // plane waves: pressure and flow continuous
            case Part::Kind::Branch: {
                Step step;
                step.kind = Step::Kind::Branch;
                step.name = part.name;
                step.branch = part.branch;
                chain.steps.push_back(step);
                break;
            }
            }
        }
        chains.push_back(std::move(chain));
    }
}

// A cone (or cylinder) cut into frustums of radius ratio ≤ 1.2, each with frozen losses.
void PlaneWaveSolver::AddTube(std::vector<Step>& steps, const Part& part, double r1, double r2,
                              double length)
{
    if (length == 0)
        return;
    const double ratio = std::max(r1, r2) / std::min(r1, r2);
    const int pieces =
        std::max(1, int(std::ceil(std::log(ratio) / std::log(SubdivisionRatio) - 1e-9)));
    const double q = std::pow(r2 / r1, 1.0 / pieces);
    double start = r1, x = 0;
    for (int i = 1; i <= pieces; ++i) {
        const double end = i == pieces ? r2 : r1 * std::pow(q, i);
        const double xEnd = i == pieces ? length : length * (end - r1) / (r2 - r1);
        Step step;
        step.name = part.name;
        step.cone = {start, end, xEnd - x};
        const double req = acoustics::LogMeanRadius(start, end);
        const double m = part.bendRadius > 0 ? acoustics::BendFactor(req, part.bendRadius) : 1;
        step.bendRoot = std::sqrt(m);
        step.lossArea = Pi * req * req;
        step.dcResistance = 8 * air.viscosity * (xEnd - x) * m / (Pi * start * end * req * req);
        if (losses)
            step.lossIndex = LossIndex(req);
        steps.push_back(step);
        start = end;
        x = xEnd;
    }
}

int PlaneWaveSolver::LossIndex(double radius)
{
    const auto found = std::find(lossRadii.begin(), lossRadii.end(), radius);
    if (found != lossRadii.end())
        return int(found - lossRadii.begin());
    lossRadii.push_back(radius);
    return int(lossRadii.size()) - 1;
}

PlaneWaveSolver::Scratch PlaneWaveSolver::MakeScratch() const
{
    Scratch s;
    s.lines.resize(lossRadii.size());
    return s;
}

PressureFlow PlaneWaveSolver::TerminationLoad(TerminationKind kind, double radius,
                                              double frequency) const
{
    const double z0 = air.density * air.soundSpeed / (Pi * radius * radius);
    const double ka = 2 * Pi * frequency * radius / air.soundSpeed;
    switch (kind) {
    case TerminationKind::Reflecting:
        return {0, 1};
    case TerminationKind::Closed:
        return {1, 0};
    case TerminationKind::Unflanged:
        return {z0 * acoustics::UnflangedImpedance(ka), 1};
    case TerminationKind::Zorumski:
        break;
    }
    return {z0 * acoustics::PistonImpedance(ka), 1};
}

void PlaneWaveSolver::Propagate(const Step& step, double frequency, const Scratch& scratch,
                                PressureFlow& state) const
{
    const double rhoC = air.density * air.soundSpeed;
    acoustics::TransferMatrix t;
    if (frequency == 0) {
        if (losses)
            state.p += step.dcResistance * state.u; // Poiseuille
        return;
    }
    const double k = 2 * Pi * frequency / air.soundSpeed;
    if (step.kind == Step::Kind::Horn) {
        t = horns[step.horn].AnalyticTransfer(k, rhoC);
    } else if (losses) {
        const acoustics::LineConstants& line = scratch.lines[step.lossIndex];
        const Complex kTilde = Complex(0, -1) * line.gamma * step.bendRoot;
        const Complex zeta = line.impedance * (step.bendRoot * step.lossArea / rhoC);
        t = acoustics::ConeTransfer(step.cone, kTilde, zeta, rhoC);
    } else {
        t = acoustics::ConeTransfer(step.cone, k * step.bendRoot, step.bendRoot, rhoC);
    }
    state = {t.a * state.p + t.b * state.u, t.c * state.p + t.d * state.u};
}

PressureFlow PlaneWaveSolver::ChainInput(int index, double frequency, Scratch& scratch) const
{
    if (index == 0 && frequency > 0 && losses) {
        const double omega = 2 * Pi * frequency;
        for (size_t i = 0; i < lossRadii.size(); ++i)
            scratch.lines[i] = acoustics::CylinderLine(air, lossRadii[i], omega, true);
    }
    const PlaneChain& chain = chains[index];
    PressureFlow state = TerminationLoad(chain.termination, chain.endRadius, frequency);
    if (!Finite(state))
        CannotCompute(*chain.endName, frequency);
    for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step) {
        if (step->kind == Step::Kind::Branch)
            state = Parallel(state, ChainInput(step->branch, frequency, scratch));
        else
            Propagate(*step, frequency, scratch, state);
        Normalise(state);
        if (!Finite(state))
            CannotCompute(*step->name, frequency);
    }
    return state;
}

} // namespace vum::engine
