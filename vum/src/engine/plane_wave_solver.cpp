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
#include <limits>
#include <sstream>

namespace vum::engine {
namespace {

using numerics::ComplexLanes;
using numerics::LaneCount;
using numerics::Lanes;

// The frozen-loss approximation gets worse as the radii of one piece spread apart, so AddTube
// splits any tube whose end radii differ by more than this factor.
constexpr double SubdivisionRatio = 1.2;          // r_max/r_min of one frozen-loss frustum
// Segment length over the distance to the singular point: a lossy horn's cones with their
// frozen losses then stay within 1e-5 of the horn (to 1e-3 at 0.03 on a wide bell).
constexpr double HornGrading = 0.003;
// With a sound speed near 343 m/s the wavelength at 10 kHz is 34.3 mm, so the longest horn segment
// handed to SegmentNodes is about 3.43 mm.
constexpr double HornWavelengthFrequency = 10000; // segments ≤ λ/10 up to this frequency

// An open hole at 0 Hz: the Poiseuille resistance of its chimney, the inner and matching
// lengths included.
double HoleResistance(const acoustics::ToneHoleGeometry& hole, const acoustics::AirProperties& air)
{
    // The length corrections vary with frequency, so they are taken here at zero to match the
    // steady flow.
    const acoustics::ToneHoleCorrections c =
        acoustics::ToneHoleCorrectionsAt(hole, acoustics::HoleState::Open, 0);
    // The fourth power makes the radius dominate: with a viscosity of 1.8e-5, a total length of 10
    // mm and a radius of 4 mm the result is about 1790 Pa·s/m³, and halving the radius multiplies
    // it by 16.
    const double b = hole.holeRadius;
    return 8 * air.viscosity * (hole.chimney + c.matching + c.inner) / (Pi * b * b * b * b);
}

[[noreturn]] void CannotCompute(const std::string& name, double frequency)
{
    std::ostringstream text;
    text << "cannot compute element \"" << name << "\" at " << frequency << " Hz";
    throw Error(text.str());
}

// Dividing p and u by the same number leaves their ratio, the impedance, unchanged. A zero or
// non-finite state is left as it is, so that Finite can still detect it afterwards.
void Normalise(PressureFlow& s)
{
    const double scale = std::max(std::abs(s.p.real()) + std::abs(s.p.imag()),
                                  std::abs(s.u.real()) + std::abs(s.u.imag()));
    if (scale > 0 && std::isfinite(scale)) {
        s.p /= scale;
        s.u /= scale;
    }
}

// The same on every lane: keeps p and U within range along long chains.
void Normalise(numerics::ComplexLanes& VUM_RESTRICT p, numerics::ComplexLanes& VUM_RESTRICT u)
{
    constexpr double largest = std::numeric_limits<double>::max();
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double scale = std::max(std::abs(p.re.v[i]) + std::abs(p.im.v[i]),
                                      std::abs(u.re.v[i]) + std::abs(u.im.v[i]));
        // Comparisons with NaN are false and infinity exceeds the largest double, so both give a
        // factor of 1 and the bad lane stays recognisable without disturbing its neighbours.
        const double factor = scale > 0 && scale <= largest ? 1 / scale : 1.0;
        p.re.v[i] *= factor;
        p.im.v[i] *= factor;
        u.re.v[i] *= factor;
        u.im.v[i] *= factor;
    }
}

// A state with u = 0 is valid, being an infinite impedance, and so is p = 0. Both zero at once
// defines no ratio and counts as a failure.
bool Finite(const PressureFlow& s)
{
    return std::isfinite(s.p.real()) && std::isfinite(s.p.imag()) && std::isfinite(s.u.real()) &&
           std::isfinite(s.u.imag()) && (s.p != 0.0 || s.u != 0.0);
}

PressureFlow Lane(const numerics::ComplexLanes& p, const numerics::ComplexLanes& u, int i)
{
    return {{p.re.v[i], p.im.v[i]}, {u.re.v[i], u.im.v[i]}};
}

void SetLane(numerics::ComplexLanes& p, numerics::ComplexLanes& u, int i, const PressureFlow& s)
{
    p.re.v[i] = s.p.real();
    p.im.v[i] = s.p.imag();
    u.re.v[i] = s.u.real();
    u.im.v[i] = s.u.imag();
}

} // namespace

PlaneWaveSolver::PlaneWaveSolver(const std::vector<CompiledChain>& compiled,
                                 const Settings& settings)
    : air(acoustics::AirAt(settings.temperature)), losses(settings.losses)
{
    // Chains keep the order and indices of the compiled ones, because branch steps refer to them
    // by index and chains[0] is the input chain.
    for (const CompiledChain& c : compiled) {
        // The names are kept as pointers, so the strings they point to must outlive the solver. A
        // chain without a named termination borrows the name of its last part, and therefore needs
        // at least one part.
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
                // Losses depend on the local radius, which the closed horn formula does not take
                // into account. With losses the horn is therefore replaced by short tubes, each
                // starting at the radius where the previous one ended. Horn steps exist only in a
                // lossless solver.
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
                    // The index is read before the horn is appended, so it is the position the
                    // horn is about to take. An index stays valid when the vector reallocates,
                    // which a pointer would not.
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
            case Part::Kind::Hole: {
                Step step;
                step.kind = Step::Kind::Hole;
                step.name = part.name;
                step.hole = {part.r1, part.holeRadius, part.chimney};
                step.holeState = part.holeOpen ? acoustics::HoleState::Open
                                               : acoustics::HoleState::Closed;
                step.holeEnd = part.flanged ? acoustics::HoleEnd::Flanged
                                            : acoustics::HoleEnd::Unflanged;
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
    // A tube of no length changes neither pressure nor flow, so it adds no step.
    if (length == 0)
        return;
    const double ratio = std::max(r1, r2) / std::min(r1, r2);
    // The number of pieces is the logarithm of the ratio in base 1.2, rounded up. A ratio of 1.5
    // gives 2.22, hence 3 pieces; a cylinder gives 0, raised to 1. The small subtraction keeps a
    // ratio that is an exact power of 1.2 from gaining a piece through rounding.
    const int pieces =
        std::max(1, int(std::ceil(std::log(ratio) / std::log(SubdivisionRatio) - 1e-9)));
    // Radii grow geometrically so that all pieces share the same ratio. From 10 mm to 15 mm in 3
    // pieces, q is about 1.145 and the radii are 10, 11.45, 13.10 and 15 mm.
    const double q = std::pow(r2 / r1, 1.0 / pieces);
    double start = r1, x = 0;
    for (int i = 1; i <= pieces; ++i) {
        // The last piece takes r2 and length exactly, so rounding in the powers leaves no radius
        // step or missing length at the end.
        const double end = i == pieces ? r2 : r1 * std::pow(q, i);
        // The radius is linear along the cone, so the position follows from the radius: in the 10
        // to 15 mm example the first cut falls at 0.289 of the length. For a cylinder this would
        // divide by zero, but its single piece is also the last and takes the other value.
        const double xEnd = i == pieces ? length : length * (end - r1) / (r2 - r1);
        Step step;
        step.name = part.name;
        step.cone = acoustics::ConeConstants({start, end, xEnd - x}, air.density * air.soundSpeed);
        const double req = acoustics::LogMeanRadius(start, end);
        // A bend radius of zero means a straight tube, with a factor of 1.
        const double m = part.bendRadius > 0 ? acoustics::BendFactor(req, part.bendRadius) : 1;
        step.bendRoot = std::sqrt(m);
        // For a cylinder the radii coincide and this is Poiseuille's 8·viscosity·length / (Pi·r⁴),
        // multiplied by the bend factor. Only DirectCurrentInput uses it.
        step.dcResistance = 8 * air.viscosity * (xEnd - x) * m / (Pi * start * end * req * req);
        if (losses)
            step.lossIndex = LossIndex(req);
        steps.push_back(step);
        start = end;
        x = xEnd;
    }
}

// Tubes with exactly the same loss radius share one entry, so their line ratios are computed once
// per block of frequencies. The comparison is exact: radii that differ by rounding merely get
// separate entries.
int PlaneWaveSolver::LossIndex(double radius)
{
    const auto found = std::find(lossRadii.begin(), lossRadii.end(), radius);
    if (found != lossRadii.end())
        return int(found - lossRadii.begin());
    lossRadii.push_back(radius);
    return int(lossRadii.size()) - 1;
}

// The sizes come from this solver's loss radii and chains, so a scratch fits only the solver that
// made it. The -1 marks line ratios not yet computed for any block. Since the propagation writes
// into it, concurrent callers need one each.
PlaneWaveSolver::Scratch PlaneWaveSolver::MakeScratch() const
{
    Scratch s;
    s.lines.resize(lossRadii.size());
    s.linesBlock.assign(lossRadii.size(), -1);
    s.p.resize(chains.size());
    s.u.resize(chains.size());
    return s;
}

// The load is a pressure and flow pair, not an impedance, so that both extremes can be represented
// without a division: {0, 1} is zero impedance and {1, 0} is a closed end.
PressureFlow PlaneWaveSolver::TerminationLoad(const PlaneChain& chain, double frequency) const
{
    const double radius = chain.endRadius;
    const double z0 = air.density * air.soundSpeed / (Pi * radius * radius);
    const double ka = 2 * Pi * frequency * radius / air.soundSpeed;
    switch (chain.termination) {
    case TerminationKind::Reflecting:
        return {0, 1};
    case TerminationKind::Closed:
        return {1, 0};
    case TerminationKind::Unflanged:
        return {z0 * acoustics::UnflangedImpedance(ka), 1};
    case TerminationKind::Zorumski:
        break;
    }
    // The Zorumski end arrives here: with the plane wave alone its load is the piston impedance,
    // scaled by the characteristic impedance of the end section.
    return {z0 * acoustics::PistonImpedance(ka), 1};
}

// f = 0: only the Poiseuille resistances of lossy tubes remain (lossless elements and every
// radiation load are transparent or zero).
PressureFlow PlaneWaveSolver::DirectCurrentInput(int index) const
{
    const PlaneChain& chain = chains[index];
    PressureFlow state = TerminationLoad(chain, 0);
    // Steps are stored from input to output, so the walk runs backwards, from the load to the
    // input. Each branch is solved by recursion, which requires that no chain lead back to itself.
    for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step) {
        if (step->kind == Step::Kind::Branch)
            state = Parallel(state, DirectCurrentInput(step->branch));
        else if (step->kind == Step::Kind::Hole && step->holeState == acoustics::HoleState::Open)
            state = Parallel(state, {losses ? HoleResistance(step->hole, air) : 0.0, 1.0});
        else if (losses)
            state.p += step->dcResistance * state.u;
        Normalise(state);
        if (!Finite(state))
            CannotCompute(*step->name, 0);
    }
    return state;
}

// The count must not exceed LaneCount, since results are read back by lane. States are defined up
// to a common factor; only the ratio p/u has meaning.
void PlaneWaveSolver::InputStates(const double* frequencies, int count, Scratch& scratch,
                                  PressureFlow* states) const
{
    // Lanes beyond count, and lanes at f = 0 (computed apart), repeat a positive frequency of
    // the block, so that no lane computes anything the others do not.
    double standIn = 0;
    // The last positive frequency wins. With four lanes and the frequencies 0, 100 and 200, the
    // lanes hold 200, 100, 200 and 200. If none is positive, standIn stays 0 and the block is
    // skipped.
    for (int i = 0; i < count; ++i)
        if (frequencies[i] > 0)
            standIn = frequencies[i];
    if (standIn > 0) {
        Scratch::Block& b = scratch.block;
        for (int i = 0; i < numerics::LaneCount; ++i) {
            const double f = i < count && frequencies[i] > 0 ? frequencies[i] : standIn;
            const double omega = 2 * Pi * f;
            b.frequency.v[i] = f;
            b.k.v[i] = omega / air.soundSpeed;
            // This is the Stokes number per metre of radius, to be multiplied by each loss radius
            // later. With density 1.2 and viscosity 1.8e-5, 100 Hz gives about 6470 per metre,
            // hence about 52 for a radius of 8 mm.
            b.stokesPerMetre.v[i] = std::sqrt(omega * air.density / air.viscosity);
        }
        // The new block number makes the line ratios cached for earlier frequencies stale. It has
        // to change before ChainBlock runs, or PropagateCone would reuse ratios of the previous
        // block.
        ++scratch.blockCount;
        ChainBlock(0, scratch, false);
    }
    for (int i = 0; i < count; ++i) {
        if (frequencies[i] == 0) {
            states[i] = DirectCurrentInput(0);
            continue;
        }
        states[i] = Lane(scratch.p[0], scratch.u[0], i);
        // The first pass runs without a check per step, and the result is tested only here. On
        // failure the same block is run again with checks, which throws at the first element whose
        // state is bad; the throw below it covers a second pass that finds none.
        if (!Finite(states[i])) {
            ChainBlock(0, scratch, true); // names the element where it fails
            CannotCompute(*chains[0].endName, frequencies[i]);
        }
    }
}

// Leaves the input state of chain index in scratch.p[index] and scratch.u[index]. Each chain has
// its own slot, so the recursion into a branch does not overwrite the state of the chain it joins.
void PlaneWaveSolver::ChainBlock(int index, Scratch& scratch, bool checked) const
{
    const PlaneChain& chain = chains[index];
    const numerics::Lanes& frequency = scratch.block.frequency;
    numerics::ComplexLanes& p = scratch.p[index];
    numerics::ComplexLanes& u = scratch.u[index];
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const PressureFlow load = TerminationLoad(chain, frequency.v[i]);
        if (!Finite(load))
            CannotCompute(*chain.endName, frequency.v[i]);
        SetLane(p, u, i, load);
    }
    for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step) {
        switch (step->kind) {
        case Step::Kind::Branch:
            // The branch must be carried to its own input first, because the next loop combines
            // its finished state with the one in this chain, lane by lane.
            ChainBlock(step->branch, scratch, checked);
            for (int i = 0; i < numerics::LaneCount; ++i) {
                const PressureFlow branch =
                    Lane(scratch.p[step->branch], scratch.u[step->branch], i);
                SetLane(p, u, i, Parallel(Lane(p, u, i), branch));
            }
            break;
        case Step::Kind::Horn:
            PropagateHorn(*step, scratch, p, u);
            break;
        case Step::Kind::Hole:
            PropagateHole(*step, scratch, p, u);
            break;
        case Step::Kind::Cone:
            PropagateCone(*step, scratch, p, u);
            break;
        }
        // Scaling after every step keeps growth from accumulating along the chain. Lanes get
        // different factors, which is harmless because they are never combined with each other.
        Normalise(p, u);
        if (checked)
            for (int i = 0; i < numerics::LaneCount; ++i)
                if (!Finite(Lane(p, u, i)))
                    CannotCompute(*step->name, frequency.v[i]);
    }
}

// Carries p and u from the output of the frustum to its input. The bend enters as the root of its
// factor in both z and zeta, so their product scales with the whole factor while their quotient
// stays that of a straight tube.
void PlaneWaveSolver::PropagateCone(const Step& step, Scratch& scratch, numerics::ComplexLanes& p,
                                    numerics::ComplexLanes& u) const
{
    const numerics::Lanes& k = scratch.block.k;
    const double kl = step.cone.length * step.bendRoot;
    numerics::ComplexLanes z, zeta, inverseZeta;
    if (losses) {
        acoustics::LineRatioLanes& line = scratch.lines[step.lossIndex];
        // The ratios depend only on radius and frequency, so the first step with this radius
        // computes them for the block and later ones, branches included, reuse them.
        if (scratch.linesBlock[step.lossIndex] != scratch.blockCount) {
            numerics::Lanes stokes;
            for (int i = 0; i < numerics::LaneCount; ++i)
                stokes.v[i] = lossRadii[step.lossIndex] * scratch.block.stokesPerMetre.v[i];
            acoustics::CylinderLineRatios(air, stokes, line);
            scratch.linesBlock[step.lossIndex] = scratch.blockCount;
        }
        const double root = step.bendRoot, inverseRoot = 1 / step.bendRoot;
        for (int i = 0; i < numerics::LaneCount; ++i) {
            z.re.v[i] = kl * k.v[i] * line.sigma.re.v[i];
            z.im.v[i] = kl * k.v[i] * line.sigma.im.v[i];
            zeta.re.v[i] = root * line.zeta.re.v[i];
            zeta.im.v[i] = root * line.zeta.im.v[i];
            // The reciprocal is scaled by the inverse root so that it remains the inverse of zeta.
            inverseZeta.re.v[i] = inverseRoot * line.inverseZeta.re.v[i];
            inverseZeta.im.v[i] = inverseRoot * line.inverseZeta.im.v[i];
        }
    } else {
        for (int i = 0; i < numerics::LaneCount; ++i) {
            z.re.v[i] = kl * k.v[i];
            z.im.v[i] = 0;
            zeta.re.v[i] = step.bendRoot;
            inverseZeta.re.v[i] = 1 / step.bendRoot;
            zeta.im.v[i] = inverseZeta.im.v[i] = 0;
        }
    }
    acoustics::PropagateThroughCone(step.cone, z, zeta, inverseZeta, p, u);
}

void PlaneWaveSolver::PropagateHorn(const Step& step, const Scratch& scratch, numerics::ComplexLanes& p,
                                    numerics::ComplexLanes& u) const
{
    const double rhoC = air.density * air.soundSpeed;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const acoustics::TransferMatrix t =
            horns[step.horn].AnalyticTransfer(scratch.block.k.v[i], rhoC);
        // The output state is copied before SetLane overwrites the lane, since both new values
        // need both old ones.
        const PressureFlow s = Lane(p, u, i);
        SetLane(p, u, i, {t.a * s.p + t.b * s.u, t.c * s.p + t.d * s.u});
    }
}

// A tone hole per frequency: its matrix depends on ka through its length corrections.
void PlaneWaveSolver::PropagateHole(const Step& step, const Scratch& scratch,
                                    numerics::ComplexLanes& p, numerics::ComplexLanes& u) const
{
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double omega = 2 * Pi * scratch.block.frequency.v[i];
        const acoustics::ChainMatrix m = acoustics::ToneHoleChain(acoustics::ToneHoleMatrix(
            air, step.hole, step.holeState, step.holeEnd, omega, losses));
        const PressureFlow down = Lane(p, u, i);
        // The first coefficient serves for the flow too, because the hole's matrix is symmetric
        // between its two sides. As for a horn, the product turns the state after the hole into
        // the one before it.
        SetLane(p, u, i, {m.a * down.p + m.b * down.u, m.c * down.p + m.a * down.u});
    }
}

} // namespace vum::engine
