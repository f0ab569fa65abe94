// Multimodal recursion from the termination to the input. Inside an element, and from one
// element to the next, the state is a reflection matrix R (nothing overflows); at a junction,
// a branch and the input it is Z, or Y before a contraction, because mode matching projects
// Z = F·Z·Fᵀ on expansions and Y = Fᵀ·Y·F on contractions (the inverse-based contraction is
// hopelessly ill-conditioned).
#include "engine/multimodal_solver.h"

#include "acoustics/bend.h"
#include "numerics/complex_product.h"
#include "acoustics/modal_wavenumbers.h"
#include "acoustics/mode_matching.h"
#include "acoustics/unflanged_radiation.h"
#include "base/error.h"
#include "base/pi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace vum::engine {
namespace {

// The interpolation error allowed, as a share of the integration's tolerance: with a fifth, the
// input impedance of the benchmark trumpet (tests/support/engine_bores.h) moved by 3e-8
// relative, with a twentieth by 8e-9 (with a fiftieth by 5e-9, for two more refinements).
constexpr double InterpolationShare = 20;

// The local error allowed per Riccati step.
constexpr double Tolerance = acoustics::ModalRiccati::DefaultTolerance;

using Complex = std::complex<double>;

[[noreturn]] void CannotCompute(const std::string& name, double frequency, const char* why = "")
{
    std::ostringstream text;
    text << "cannot compute element \"" << name << "\" at " << frequency << " Hz" << why;
    throw Error(text.str());
}

// The name of the chain's first element, skipping side branches; the chain has one.
const std::string* FirstElementName(const CompiledChain& c)
{
    for (const Part& part : c.parts)
        if (part.kind != Part::Kind::Branch)
            return part.name;
    return c.name;
}

} // namespace

MultimodalSolver::Scratch::Scratch(int n, int chainCount, int radiators)
    : states(chainCount), radiation(radiators, Eigen::MatrixXcd(n, n)), riccati(n),
      scattering(n, true), tabulated(n, 3 * n), backward(n, n), inputReference(n), lu(n),
      left(n, n), right(n, n), temp(n, n), k(n), zc(n), column(n), row(n), ratio(n),
      radiationScratch(n)
{
    for (State& s : states) {
        s.matrix.resize(n, n);
        s.reference.resize(n);
    }
}

MultimodalSolver::MultimodalSolver(const std::vector<CompiledChain>& compiled,
                                   const Settings& settings)
    : air(acoustics::AirAt(settings.temperature)), losses(settings.losses), modes(settings.modes),
      duct(settings.modes), zorumski(duct), riccati(air, duct, losses)
{
    for (const CompiledChain& c : compiled)
        chains.push_back(CompileChain(c));
}

void MultimodalSolver::AddJunction(ModalChain& chain, const std::string* name, double up,
                                   double down)
{
    Step step;
    step.kind = Step::Kind::Junction;
    step.name = name;
    step.expansion = up < down;
    step.matching = int(matchings.size());
    matchings.push_back(
        acoustics::ModeMatching(duct, std::min(up, down) / std::max(up, down)).cast<Complex>());
    transposedMatchings.push_back(matchings.back().transpose());
    chain.steps.push_back(step);
}

MultimodalSolver::ModalChain MultimodalSolver::CompileChain(const CompiledChain& c)
{
    ModalChain chain{{}, c.termination, c.endRadius, -1};
    AddSteps(chain, c);
    RefuseNarrowingAtInput(chain, c);
    ChooseStateForms(chain);
    AssignRadiator(chain);
    return chain;
}

// Elements of zero length are pure changes of radius; consecutive changes merge into one.
void MultimodalSolver::AddSteps(ModalChain& chain, const CompiledChain& c)
{
    double current = -1; // radius where the last step ends; -1 before the first
    for (const Part& part : c.parts) {
        if (part.kind == Part::Kind::Branch) {
            chain.steps.push_back(BranchStep(part));
            continue;
        }
        if (part.kind == Part::Kind::Hole) {
            chain.steps.push_back(HoleStep(part));
            continue;
        }
        if (part.kind == Part::Kind::Jump || part.length == 0) {
            if (current < 0)
                current = part.r1;
            continue;
        }
        if (current > 0 && current != part.r1)
            AddJunction(chain, part.name, current, part.r1);
        chain.steps.push_back(ElementStep(part));
        current = part.r2;
    }
    if (current > 0 && current != c.endRadius)
        AddJunction(chain, c.terminationName ? c.terminationName : c.parts.back().name, current,
                    c.endRadius);
}

MultimodalSolver::Step MultimodalSolver::BranchStep(const Part& part)
{
    Step step;
    step.kind = Step::Kind::Branch;
    step.name = part.name;
    step.branch = part.branch;
    return step;
}

MultimodalSolver::Step MultimodalSolver::HoleStep(const Part& part)
{
    Step step;
    step.kind = Step::Kind::Hole;
    step.name = part.name;
    step.hole = {part.r1, part.holeRadius, part.chimney};
    step.holeState = part.holeOpen ? acoustics::HoleState::Open : acoustics::HoleState::Closed;
    step.holeEnd = part.flanged ? acoustics::HoleEnd::Flanged : acoustics::HoleEnd::Unflanged;
    return step;
}

// A cylinder by its reflection matrix, anything else through the Riccati equation.
MultimodalSolver::Step MultimodalSolver::ElementStep(const Part& part)
{
    Step step;
    step.name = part.name;
    if (part.kind == Part::Kind::Tube && part.r1 == part.r2) {
        step.radius = part.r1;
        step.length = part.length;
        if (part.bendRadius > 0)
            step.bendFactor = acoustics::BendFactor(part.r1, part.bendRadius);
        return step;
    }
    if (part.length > LongestGradedLength)
        throw Error("element \"" + *part.name +
                    "\": the length must not exceed 100000 cm with more than one mode");
    step.kind = Step::Kind::Profile;
    step.profile.r1 = part.r1;
    step.profile.r2 = part.r2;
    step.profile.length = part.length;
    step.profile.bendRadius = part.bendRadius;
    if (part.kind == Part::Kind::Horn)
        step.profile.horn =
            std::make_shared<acoustics::BesselHorn>(part.r1, part.r2, part.length, part.flare);
    return step;
}

// The input is driven by the plane mode alone: a uniform flow over the whole input plane,
// which a narrowing right at the input would have to push through its own wall.
void MultimodalSolver::RefuseNarrowingAtInput(const ModalChain& chain, const CompiledChain& c)
{
    for (const Step& step : chain.steps) {
        if (step.kind == Step::Kind::Branch || step.kind == Step::Kind::Hole)
            continue;
        if (step.kind == Step::Kind::Junction && !step.expansion)
            throw Error("element \"" + *FirstElementName(c) +
                        "\": a narrowing at the input of circuit \"" + *c.name +
                        "\" cannot be calculated with more than one mode; give the wider tube "
                        "some length before it, or calculate with one mode");
        return;
    }
}

// Each element leaves Y at its input when the next junction upstream is a contraction.
void MultimodalSolver::ChooseStateForms(ModalChain& chain)
{
    for (size_t i = 0; i < chain.steps.size(); ++i) {
        Step& step = chain.steps[i];
        if (step.kind != Step::Kind::Cylinder && step.kind != Step::Kind::Profile)
            continue;
        for (size_t j = i; j-- > 0;) {
            const Step& up = chain.steps[j];
            if (up.kind == Step::Kind::Branch || up.kind == Step::Kind::Hole)
                continue;
            step.wantAdmittance = up.kind == Step::Kind::Junction && !up.expansion;
            break;
        }
    }
}

// Zorumski ends of equal radius share one radiation matrix per frequency.
void MultimodalSolver::AssignRadiator(ModalChain& chain)
{
    if (chain.termination != TerminationKind::Zorumski)
        return;
    auto found = std::find(radiatorRadii.begin(), radiatorRadii.end(), chain.endRadius);
    chain.radiator = int(found - radiatorRadii.begin());
    if (found == radiatorRadii.end())
        radiatorRadii.push_back(chain.endRadius);
}

std::unique_ptr<MultimodalSolver::Scratch> MultimodalSolver::MakeScratch() const
{
    return std::make_unique<Scratch>(modes, int(chains.size()), int(radiatorRadii.size()));
}

// R_b = M⁻¹·N from Z, Y, or R_a relative to another reference Z_a, where with D = Z_a·Z_b⁻¹,
// M = (I + R_a)·D + I − R_a and N = (I + R_a)·D − I + R_a (one inversion where passing through
// Z would take two).
void MultimodalSolver::ReflectionFraction(const State& state, const Eigen::VectorXcd& reference,
                                          Scratch& w) const
{
    const auto identity = Eigen::MatrixXcd::Identity(modes, modes);
    if (state.reflection) {
        w.ratio = state.reference.cwiseQuotient(reference);
        w.temp.noalias() = (identity + state.matrix) * w.ratio.asDiagonal();
        w.left = w.temp + identity - state.matrix;
        w.right = w.temp - identity + state.matrix;
    } else if (state.admittance) { // R = (I + Z_r·Y)⁻¹·(I − Z_r·Y)
        w.temp.noalias() = reference.asDiagonal() * state.matrix;
        w.left = identity + w.temp;
        w.right = identity - w.temp;
    } else { // R = (Z·Z_r⁻¹ + I)⁻¹·(Z·Z_r⁻¹ − I)
        w.temp.noalias() = state.matrix * reference.cwiseInverse().asDiagonal();
        w.left = w.temp + identity;
        w.right = w.temp - identity;
    }
}

void MultimodalSolver::ToReflection(State& state, const Eigen::VectorXcd& reference, Scratch& w,
                                    Eigen::MatrixXcd& r) const
{
    if (state.reflection && state.reference == reference) {
        r.swap(state.matrix);
        return;
    }
    ReflectionFraction(state, reference, w);
    w.lu.compute(w.left);
    r.noalias() = w.lu.solve(w.right);
}

void MultimodalSolver::LeaveReflection(Eigen::MatrixXcd& r, const Eigen::VectorXcd& reference,
                                       bool admittance, State& state)
{
    state.matrix.swap(r);
    state.reference = reference;
    state.reflection = true;
    state.admittance = admittance;
}

void MultimodalSolver::GiveMatrix(State& state, Scratch& w) const
{
    if (!state.reflection)
        return;
    const auto identity = Eigen::MatrixXcd::Identity(modes, modes);
    Eigen::MatrixXcd& r = w.riccati.reflection;
    r.swap(state.matrix);
    state.reflection = false;
    if (state.admittance) { // Y = Z_r⁻¹·(I + R)⁻¹·(I − R)
        w.left = identity + r;
        w.right = identity - r;
        w.lu.compute(w.left);
        w.temp.noalias() = w.lu.solve(w.right);
        state.matrix.noalias() = state.reference.cwiseInverse().asDiagonal() * w.temp;
    } else { // Z = (I − R)⁻¹·(I + R)·Z_r
        w.left = identity - r;
        w.right.noalias() = (identity + r) * state.reference.asDiagonal();
        w.lu.compute(w.left);
        state.matrix.noalias() = w.lu.solve(w.right);
    }
}

void MultimodalSolver::Invert(State& state, Scratch& w, const std::string& name,
                              double frequency) const
{
    if (state.matrix.isZero(0)) {
        if (state.admittance)
            return; // a rigid wall stays rigid through an expansion
        CannotCompute(name, frequency, ": an open end directly behind a narrowing");
    }
    w.lu.compute(state.matrix);
    w.temp.noalias() = w.lu.inverse();
    state.matrix = w.temp;
    state.admittance = !state.admittance;
}

void MultimodalSolver::Terminate(const ModalChain& chain, double omega, Scratch& w,
                                 State& state) const
{
    const double area = Pi * chain.endRadius * chain.endRadius;
    const double z0 = air.density * air.soundSpeed / area;
    const double ka = omega * chain.endRadius / air.soundSpeed;
    state.matrix.setZero();
    state.admittance = false;
    state.reflection = false;
    switch (chain.termination) {
    case TerminationKind::Reflecting:
        break;
    case TerminationKind::Closed:
        state.admittance = true;
        break;
    case TerminationKind::Zorumski:
        state.matrix = z0 * w.radiation[chain.radiator];
        break;
    case TerminationKind::Unflanged:
        // The plane mode gets the scalar load, higher modes are matched (R = 0).
        acoustics::ModalWavenumbers(air, duct, chain.endRadius, omega, losses, 1, w.k, w.zc);
        state.matrix.diagonal() = w.zc;
        state.matrix(0, 0) = z0 * acoustics::UnflangedImpedance(ka);
        break;
    }
}

void MultimodalSolver::Apply(const Step& step, double frequency, Scratch& w, State& state) const
{
    const double omega = 2 * Pi * frequency;
    switch (step.kind) {
    case Step::Kind::Cylinder:
        ThroughCylinder(step, omega, w, state);
        break;
    case Step::Kind::Profile:
        ThroughProfile(step, omega, w, state);
        break;
    case Step::Kind::Junction:
        ThroughJunction(step, frequency, w, state);
        break;
    case Step::Kind::Branch:
        JoinBranch(step, frequency, w, state);
        break;
    case Step::Kind::Hole:
        ThroughHole(step, frequency, w, state);
        break;
    }
}

// R(0) = e^{−jKL}·R(L)·e^{−jKL}: each mode travels with its own wavenumber.
void MultimodalSolver::ThroughCylinder(const Step& step, double omega, Scratch& w,
                                       State& state) const
{
    acoustics::ModalWavenumbers(air, duct, step.radius, omega, losses, step.bendFactor, w.k, w.zc);
    Eigen::MatrixXcd& r = w.riccati.reflection;
    ToReflection(state, w.zc, w, r);
    w.column = (Complex(0, -step.length) * w.k).array().exp(); // e^{−jk_n·L}
    for (int n = 0; n < modes; ++n)
        for (int m = 0; m < modes; ++m)
            r(m, n) *= w.column[m] * w.column[n];
    LeaveReflection(r, w.zc, step.wantAdmittance, state);
}

void MultimodalSolver::ThroughProfile(const Step& step, double omega, Scratch& w,
                                      State& state) const
{
    if (tables) {
        if (const BandInterpolant* table = tables->Find(step.table, omega))
            return ThroughTable(step, *table, omega, w, state);
    }
    riccati.Reference(step.profile, step.profile.length, omega, w.column);
    ToReflection(state, w.column, w, w.riccati.reflection);
    riccati.Propagate(step.profile, omega, w.riccati, Tolerance);
    riccati.Reference(step.profile, 0, omega, w.column);
    LeaveReflection(w.riccati.reflection, w.column, step.wantAdmittance, state);
}

// R(0) = S₁₁ + T'·R_L·(I − S₂₂·R_L)⁻¹·T with T' = Z_r(0)·Tᵀ·Z_r(L)⁻¹ (the duct's scattering
// matrix, see ModalRiccati::PropagateScattering). With R_L = M⁻¹·N, R_L·(I − S₂₂·R_L)⁻¹ is
// (M − N·S₂₂)⁻¹·N: one inversion for the state's conversion and the duct together.
void MultimodalSolver::ThroughTable(const Step& step, const BandInterpolant& table, double omega,
                                    Scratch& w, State& state) const
{
    riccati.Reference(step.profile, step.profile.length, omega, w.column);
    riccati.Reference(step.profile, 0, omega, w.inputReference);
    ReflectionFraction(state, w.column, w);
    table.Evaluate(omega, w.tabulated);
    const auto reflection = w.tabulated.leftCols(modes),
               transmission = w.tabulated.middleCols(modes, modes);
    numerics::MultiplyAccumulate(w.right, w.tabulated.rightCols(modes), w.left, true);
    w.temp.setZero();
    numerics::MultiplyAccumulate(w.right, transmission, w.temp);
    w.lu.compute(w.left);
    Eigen::MatrixXcd& r = w.riccati.reflection;
    r.noalias() = w.lu.solve(w.temp);
    acoustics::BackwardTransmission(w.inputReference, transmission, w.column, w.backward);
    w.temp = reflection;
    numerics::MultiplyAccumulate(w.backward, r, w.temp);
    LeaveReflection(w.temp, w.inputReference, step.wantAdmittance, state);
}

void MultimodalSolver::PlanBand(double lowFrequency, double highFrequency, std::size_t count)
{
    tables.reset();
    if (count < 2 || !(highFrequency > lowFrequency))
        return;
    if (lowFrequency <= 0) // f = 0 has its own limits; the band starts at the next frequency
        lowFrequency = (highFrequency - lowFrequency) / double(count - 1);
    if (!(highFrequency > lowFrequency))
        return;
    // Equal ducts (the pieces of a valve section, say) share a table; the radiation matrices
    // come after the ducts, without a delay to take out.
    tabulated.clear();
    std::vector<BandPreparation::Source> sources;
    for (ModalChain& chain : chains) {
        for (Step& step : chain.steps) {
            if (step.kind != Step::Kind::Profile)
                continue;
            const auto same = std::find(tabulated.begin(), tabulated.end(), step.profile);
            step.table = int(same - tabulated.begin());
            if (same == tabulated.end()) {
                tabulated.push_back(step.profile);
                sources.push_back({step.profile.length / air.soundSpeed, 3 * modes * modes});
            }
        }
    }
    sources.resize(sources.size() + radiatorRadii.size(), {0.0, modes * modes});
    if (!sources.empty())
        tables = std::make_unique<BandPreparation>(sources, 2 * Pi * lowFrequency,
                                                   2 * Pi * highFrequency, count,
                                                   Tolerance / InterpolationShare);
}

void MultimodalSolver::BuildTables(Scratch& w, const std::atomic<bool>& stop,
                                   const std::function<void()>& betweenNodes) const
{
    if (!tables)
        return;
    const int ducts = int(tabulated.size());
    tables->Build(
        [&](int entry, double omega) -> const Eigen::MatrixXcd& {
            if (betweenNodes)
                betweenNodes();
            if (entry < ducts) {
                riccati.PropagateScattering(tabulated[entry], omega, w.scattering, Tolerance);
                return w.scattering.scattering;
            }
            const int radiator = entry - ducts;
            zorumski.Compute(omega * radiatorRadii[radiator] / air.soundSpeed,
                             w.radiation[radiator], w.radiationScratch);
            return w.radiation[radiator];
        },
        stop);
}

double MultimodalSolver::BandProgress() const
{
    return tables ? tables->Progress() : 1;
}

void MultimodalSolver::ThroughJunction(const Step& step, double frequency, Scratch& w,
                                       State& state) const
{
    GiveMatrix(state, w);
    const Eigen::MatrixXcd& f = matchings[step.matching];
    const Eigen::MatrixXcd& ft = transposedMatchings[step.matching];
    if (step.expansion) { // Z_small = F·Z_large·Fᵀ
        if (state.admittance)
            Invert(state, w, *step.name, frequency);
        if (state.admittance)
            return; // rigid
    } else if (!state.admittance) { // Y_large = Fᵀ·Y_small·F
        Invert(state, w, *step.name, frequency);
    }
    w.temp.setZero();
    numerics::MultiplyAccumulate(step.expansion ? f : ft, state.matrix, w.temp);
    state.matrix.setZero();
    numerics::MultiplyAccumulate(w.temp, step.expansion ? ft : f, state.matrix);
}

void MultimodalSolver::JoinBranch(const Step& step, double frequency, Scratch& w,
                                  State& state) const
{
    const Complex zb = ChainInput(step.branch, frequency, w);
    if (std::isinf(zb.real()))
        return; // a rigid branch draws no flow
    GiveMatrix(state, w);
    if (state.admittance && zb != 0.0) {
        state.matrix(0, 0) += 1.0 / zb;
        return;
    }
    if (state.admittance)
        Invert(state, w, *step.name, frequency);
    // Z_up = Z − (Z·e0)(e0ᵀ·Z)/(Z_b + Z_00)
    w.column = state.matrix.col(0);
    w.row = state.matrix.row(0).transpose();
    state.matrix.noalias() -= (w.column / (zb + state.matrix(0, 0))) * w.row.transpose();
}

// The hole acts on the plane mode alone, as a branch does: half its series mass, its shunt
// drawing flow from the mean pressure, the other half of the series mass.
void MultimodalSolver::ThroughHole(const Step& step, double frequency, Scratch& w,
                                   State& state) const
{
    const acoustics::ToneHoleTwoPort port = acoustics::ToneHoleMatrix(
        air, step.hole, step.holeState, step.holeEnd, 2 * Pi * frequency, losses);
    GiveMatrix(state, w);
    if (state.admittance)
        Invert(state, w, *step.name, frequency);
    const Complex half = port.series / 2.0;
    state.matrix(0, 0) += half;
    // Z_up = Z − (Z·e0)(e0ᵀ·Z)·Y_s/(1 + Y_s·Z_00), the branch's rule with Z_b = 1/Y_s
    const Complex weight =
        port.shuntAdmittance / (1.0 + port.shuntAdmittance * state.matrix(0, 0));
    w.column = state.matrix.col(0);
    w.row = state.matrix.row(0).transpose();
    state.matrix.noalias() -= (w.column * weight) * w.row.transpose();
    state.matrix(0, 0) += half;
}

std::complex<double> MultimodalSolver::ChainInput(int index, double frequency, Scratch& w) const
{
    const ModalChain& chain = chains[index];
    State& state = w.states[index];
    Terminate(chain, 2 * Pi * frequency, w, state);
    for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step) {
        Apply(*step, frequency, w, state);
        if (!state.matrix.allFinite())
            CannotCompute(*step->name, frequency);
    }
    GiveMatrix(state, w);
    if (!state.admittance)
        return state.matrix(0, 0);
    if (state.matrix.isZero(0))
        return {std::numeric_limits<double>::infinity(), 0};
    w.lu.compute(state.matrix);
    w.column.setZero();
    w.column[0] = 1;
    w.row.noalias() = w.lu.solve(w.column);
    return w.row[0];
}

std::complex<double> MultimodalSolver::InputImpedance(double frequency, Scratch& w) const
{
    const double omega = 2 * Pi * frequency;
    for (size_t i = 0; i < radiatorRadii.size(); ++i) {
        const BandInterpolant* table =
            tables ? tables->Find(int(tabulated.size() + i), omega) : nullptr;
        if (table)
            table->Evaluate(omega, w.radiation[i]);
        else
            zorumski.Compute(omega * radiatorRadii[i] / air.soundSpeed, w.radiation[i],
                             w.radiationScratch);
    }
    return ChainInput(0, frequency, w);
}

} // namespace vum::engine
