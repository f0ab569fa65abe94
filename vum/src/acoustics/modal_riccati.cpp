// dR/dt = −j(Q·R + R·Q) − [Γ + Δ·R − R·A − R·B·R], t = L − x, where the local
// amplitudes A± = (P ± Z_r·U)/2 obey A⁺' = (−jQ + A)A⁺ + B·A⁻, A⁻' = Γ·A⁺ + (jQ + Δ)A⁻ and
// A = P − Ô/2, B = M − Ô/2, Γ = M + Ô/2, Δ = P + Ô/2 with P, M = (s·E ± (D − s·Z_r·Eᵀ·Z_r⁻¹))/2,
// s = a'/a, D = diag(d ln Z_r,n/dx), Ô = diag(j·(k_n² − q_n²)/q_n).
#include "acoustics/modal_riccati.h"

#include "acoustics/bend.h"
#include "numerics/complex_product.h"
#include "numerics/decaying_root.h"
#include "acoustics/modal_wavenumbers.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <algorithm>
#include <cmath>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr Complex J(0, 1);
constexpr double SafetyFactor = 0.9;
constexpr double WavelengthFraction = 1.0 / 8; // keeps the plane mode's phase per step below π/2
constexpr int MaximumSteps = 1000000;

} // namespace

void BackwardTransmission(const Eigen::VectorXcd& input, Eigen::Ref<const Eigen::MatrixXcd> forward,
                          const Eigen::VectorXcd& output, Eigen::MatrixXcd& out)
{
    out.noalias() = input.asDiagonal() * forward.transpose() * output.cwiseInverse().asDiagonal();
}

void ModalPoint::Resize(int n)
{
    q.resize(n);
    reference.resize(n);
    logSlope.resize(n);
    offset.resize(n);
    alphaDiagonal.resize(n);
    deltaDiagonal.resize(n);
    alpha.resize(n, n);
    beta.resize(n, n);
    gamma.resize(n, n);
    delta.resize(n, n);
}

RiccatiScratch::RiccatiScratch(int n, bool withScattering)
    : RiccatiScratch(n, withScattering ? 3 * n : n)
{
    if (withScattering) {
        columnMean.setZero(2 * n); // S₂₂'s columns stay at no decay
        columnQuarterDecay.setOnes(2 * n);
        singleRow = halvesRow = numerics::StepWeights(1, 2 * n);
        scattering.resize(n, 3 * n);
        outputReference.resize(n);
        backward.resize(n, n);
        product.resize(n, n);
    }
}

RiccatiScratch::RiccatiScratch(int n, int c)
    : mean(n), quarterDecay(n), single(n, c), halves(n, c), n1(n, c), n2(n, c), n3(n, c), n23(n, c),
      n4(n, c), n5(n, c), stage(n, c), temp(n, n), decayedHalf(n, c), decayedWhole(n, c),
      coarse(n, c), halfway(n, c), fine(n, c), reflection(n, n)
{
    for (ModalPoint& p : points)
        p.Resize(n);
}

ModalRiccati::ModalRiccati(const AirProperties& air, const DuctModes& modes, bool losses)
    : air(air), modes(modes), coupling(modes), losses(losses)
{
}

Complex ModalRiccati::PlaneReference(const DuctProfile& profile, double radius, double omega,
                                     Complex& q) const
{
    const double m = profile.bendRadius > 0 ? BendFactor(radius, profile.bendRadius) : 1;
    const LineConstants line = CylinderLine(air, radius, omega, losses, m);
    q = -J * line.gamma;
    return line.impedance;
}

Complex ModalRiccati::WaveNumbers(const DuctProfile& profile, double a, double omega,
                                  const WallLoss& wall, Eigen::VectorXcd& q) const
{
    const double k = omega / air.soundSpeed;
    const Complex plane = PlaneReference(profile, a, omega, q[0]);
    for (int n = 1; n < modes.Count(); ++n) {
        const double alpha = modes.zeros[n] / a;
        q[n] = numerics::DecayingRoot(-(alpha * alpha + k * k + wall(alpha)));
    }
    return plane;
}

void ModalRiccati::Reference(const DuctProfile& profile, double x, double omega,
                             Eigen::VectorXcd& out) const
{
    const double a = profile.Radius(x);
    const Complex plane = WaveNumbers(profile, a, omega, WallLoss(air, a, omega, losses), out);
    const double scale = omega * air.density / (Pi * a * a);
    for (int n = 1; n < modes.Count(); ++n)
        out[n] = scale / out[n];
    out[0] = plane;
}

void ModalRiccati::Point(const DuctProfile& profile, double x, double omega, ModalPoint& p) const
{
    const int count = modes.Count();
    const double a = profile.Radius(x), s = profile.LogSlope(x), k = omega / air.soundSpeed;
    const WallLoss wall(air, a, omega, losses);
    p.reference[0] = WaveNumbers(profile, a, omega, wall, p.q);
    p.offset[0] = 0;
    if (losses || profile.bendRadius > 0) {
        constexpr double Step = 1e-5;
        Complex q0;
        const Complex up = PlaneReference(profile, a * (1 + Step), omega, q0);
        const Complex down = PlaneReference(profile, a * (1 - Step), omega, q0);
        // log(up) − log(down) as the logarithm of their ratio: one logarithm, not two, and the
        // ratio, near 1, keeps clear of the branch cut.
        const Complex ratio = up / down;
        p.logSlope[0] = s * Complex(0.5 * std::log(std::norm(ratio)), std::arg(ratio)) / (2 * Step);
    } else {
        p.logSlope[0] = -2 * s;
    }
    const double scale = omega * air.density / (Pi * a * a);
    for (int n = 1; n < count; ++n) {
        const double alpha = modes.zeros[n] / a;
        const Complex q = p.q[n];
        p.reference[n] = scale / q;
        p.offset[n] = J * (2 * k * k) / q;
        // d(q²)/dx from α_n ∝ 1/a and the wall term (∝ 1/a, its α_n² part ∝ 1/a³).
        const Complex dq2 =
            s * (2 * alpha * alpha + wall.constant + 3.0 * wall.perAlphaSquared * (alpha * alpha));
        p.logSlope[n] = -2 * s - dq2 / (2.0 * q * q);
    }
    CouplingMatrices(s, coupling, p.reference, p.alpha, p.beta, p.gamma, p.delta);
    for (int n = 0; n < count; ++n) {
        // The diagonals gain D/2 in A and Δ, lose it in B and Γ, and Ô/2 splits them further.
        const Complex plus = p.alpha(n, n) + 0.5 * p.logSlope[n];
        const Complex minus = p.beta(n, n) - 0.5 * p.logSlope[n];
        const Complex half = 0.5 * p.offset[n];
        p.alpha(n, n) = plus - half;
        p.delta(n, n) = plus + half;
        p.beta(n, n) = minus - half;
        p.gamma(n, n) = minus + half;
    }
    p.alphaDiagonal = p.alpha.diagonal();
    p.deltaDiagonal = p.delta.diagonal();
}

// out = −(Γ + Δ·R − R·A − R·B·R) + (L(x) − L̄)∘R: everything but the frozen decay L̄ of the step,
// L_mn = −j(q_m + q_n). The second term is diagonal on either side of R and sits in the
// diagonals of A and Δ (Coefficients puts it there).
void ModalRiccati::Forcing(const ModalPoint& p, RiccatiScratch& w,
                           Eigen::Ref<const Eigen::MatrixXcd> r,
                           Eigen::Ref<Eigen::MatrixXcd> out) const
{
    w.temp = p.alpha; // R·(A + B·R) − Δ·R in three products
    numerics::MultiplyAccumulate(p.beta, r, w.temp);
    out = -p.gamma;
    numerics::MultiplyAccumulate(r, w.temp, out);
    numerics::MultiplyAccumulate(p.delta, r, out, true);
}

// The same for [S₁₁ | T | S₂₂]: S₁₁ obeys R's equation; with the output fixed and the duct
// growing at its input, dT/dt = T·(−jQ + A + B·S₁₁) and dS₂₂/dt = T·B·T' (invariant imbedding).
// The frozen decay −jq̄_n of T's column n is in the weights, the rest of −jQ in A's diagonal.
// S₂₂ acts on nothing, so where the step's result does not use a stage (the second and third)
// its part is left out: zero.
void ModalRiccati::ScatteringForcing(const ModalPoint& p, RiccatiScratch& w,
                                     const Eigen::MatrixXcd& state, Eigen::MatrixXcd& out,
                                     bool backReflection) const
{
    const Eigen::Index n = state.rows();
    const auto transmission = state.middleCols(n, n);
    Forcing(p, w, state.leftCols(n), out.leftCols(n)); // leaves A + B·S₁₁ in w.temp
    out.rightCols(2 * n).setZero();
    numerics::MultiplyAccumulate(transmission, w.temp, out.middleCols(n, n));
    if (!backReflection)
        return;
    BackwardTransmission(p.reference, transmission, w.outputReference, w.backward);
    w.product.setZero();
    numerics::MultiplyAccumulate(p.beta, w.backward, w.product);
    numerics::MultiplyAccumulate(transmission, w.product, out.rightCols(n));
}

void ModalRiccati::Evaluate(const ModalPoint& p, RiccatiScratch& w, const Eigen::MatrixXcd& state,
                            Eigen::MatrixXcd& out, bool usedByResult) const
{
    if (state.cols() > state.rows())
        ScatteringForcing(p, w, state, out, usedByResult);
    else
        Forcing(p, w, state, out);
}

// One frozen decay L̄ (Simpson's mean over the double step) serves the step of h and both steps
// of h/2, so the φ-functions are needed at hL̄/4 and, by doubling, at hL̄/2 and hL̄.
void ModalRiccati::Coefficients(double h, RiccatiScratch& w) const
{
    auto& p = w.points;
    w.mean = (p[0].q + 4.0 * p[2].q + p[4].q) / 6.0;
    const Eigen::Index n = w.mean.size();
    for (ModalPoint& point : p) {
        for (Eigen::Index i = 0; i < n; ++i) {
            const Complex shift = -J * (point.q[i] - w.mean[i]);
            point.alpha(i, i) = point.alphaDiagonal[i] + shift;
            point.delta(i, i) = point.deltaDiagonal[i] - shift;
        }
    }
    w.quarterDecay = (-J * (h / 4) * w.mean).array().exp();
    numerics::ExponentialWeights(h, w.mean, w.quarterDecay, w.single, w.halves);
}

// T's column n decays with −jq̄_n alone and S₂₂ not at all.
void ModalRiccati::ScatteringCoefficients(double h, RiccatiScratch& w) const
{
    const Eigen::Index n = w.mean.size();
    w.columnMean.head(n) = w.mean;
    w.columnQuarterDecay.head(n) = w.quarterDecay;
    numerics::ColumnWeights(h, w.columnMean, w.columnQuarterDecay, n, w.singleRow, w.halvesRow, w.single,
                  w.halves);
}

// Hochbruck & Ostermann's five-stage exponential Runge–Kutta method, of stiff order 4 (SIAM J.
// Numer. Anal. 43, 2005); its coefficients are in exponential_weights.cpp.
void ModalRiccati::Step(const numerics::StepWeights& c, const ModalPoint& start, const ModalPoint& middle,
                        const ModalPoint& end, const Eigen::MatrixXcd& r, RiccatiScratch& w,
                        Eigen::MatrixXcd& out, bool firstStageKnown) const
{
    numerics::MultiplyEntrywise(c.decayHalf, r, w.decayedHalf);
    numerics::MultiplyEntrywise(c.decayWhole, r, w.decayedWhole);
    if (!firstStageKnown)
        Evaluate(start, w, r, w.n1);
    w.stage = w.decayedHalf;
    numerics::MultiplyEntrywise(c.a21, w.n1, w.stage, true);
    Evaluate(middle, w, w.stage, w.n2, false);
    w.stage = w.decayedHalf;
    numerics::MultiplyEntrywise(c.a31, w.n1, w.stage, true);
    numerics::MultiplyEntrywise(c.a32, w.n2, w.stage, true);
    Evaluate(middle, w, w.stage, w.n3, false);
    w.n23 = w.n2 + w.n3;
    w.stage = w.decayedWhole;
    numerics::MultiplyEntrywise(c.a41, w.n1, w.stage, true);
    numerics::MultiplyEntrywise(c.a42, w.n23, w.stage, true);
    Evaluate(end, w, w.stage, w.n4);
    w.stage = w.decayedHalf;
    numerics::MultiplyEntrywise(c.a51, w.n1, w.stage, true);
    numerics::MultiplyEntrywise(c.a52, w.n23, w.stage, true);
    numerics::MultiplyEntrywise(c.a54, w.n4, w.stage, true);
    Evaluate(middle, w, w.stage, w.n5);
    out = w.decayedWhole;
    numerics::MultiplyEntrywise(c.b1, w.n1, out, true);
    numerics::MultiplyEntrywise(c.b4, w.n4, out, true);
    numerics::MultiplyEntrywise(c.b5, w.n5, out, true);
}

// Short enough to follow the relaxation of the highest mode after the output load.
double ModalRiccati::FirstStep(const DuctProfile& profile, double omega) const
{
    double h = std::min(profile.length, LongestStep(omega));
    const double highest = modes.zeros.back();
    if (highest > 0)
        h = std::min(h, std::min(profile.r1, profile.r2) / highest);
    return h;
}

double ModalRiccati::LongestStep(double omega) const
{
    return WavelengthFraction * 2 * Pi * air.soundSpeed / omega;
}

// Step doubling: a step of h and two of h/2 from the same state. Their difference estimates the
// error of the single step; the state goes on with the half steps extrapolated (Richardson,
// local error of fifth order), so the estimate is a generous bound of the error kept.
void ModalRiccati::Integrate(const DuctProfile& profile, double omega, RiccatiScratch& w,
                             Eigen::MatrixXcd& state, double tolerance) const
{
    auto& p = w.points;
    const bool scattering = state.cols() > state.rows();
    double x = profile.length, h = FirstStep(profile, omega);
    Point(profile, x, omega, p[0]);
    if (scattering)
        w.outputReference = p[0].reference;
    int attempts = 0;
    while (x > 0) {
        if (h >= x * (1 - 1e-9))
            h = x;
        for (int i = 1; i <= 4; ++i)
            Point(profile, x - h * i / 4, omega, p[i]);
        Coefficients(h, w);
        if (scattering)
            ScatteringCoefficients(h, w);
        Step(w.single, p[0], p[2], p[4], state, w, w.coarse);
        // Both start from R at p[0]: their first stages are the same.
        Step(w.halves, p[0], p[1], p[2], state, w, w.halfway, true);
        Step(w.halves, p[2], p[3], p[4], w.halfway, w, w.fine);
        // The largest modulus from the largest squared one: one square root, not one per entry.
        const double error = std::sqrt((w.fine - w.coarse).cwiseAbs2().maxCoeff());
        // A non-finite state ends the integration; the caller reports it.
        if (error <= tolerance || ++attempts >= MaximumSteps || !std::isfinite(error)) {
            state = w.fine + (w.fine - w.coarse) / 15.0;
            std::swap(p[0], p[4]);
            x -= h;
        }
        const double grow = error > 0 ? SafetyFactor * std::pow(tolerance / error, 0.2) : 4;
        h = std::min(LongestStep(omega), h * std::clamp(grow, 0.2, 4.0));
    }
}

void ModalRiccati::Propagate(const DuctProfile& profile, double omega, RiccatiScratch& w,
                             double tolerance) const
{
    Integrate(profile, omega, w, w.reflection, tolerance);
}

void ModalRiccati::PropagateScattering(const DuctProfile& profile, double omega, RiccatiScratch& w,
                                       double tolerance) const
{
    const Eigen::Index n = w.reflection.rows();
    w.scattering.setZero();
    w.scattering.middleCols(n, n).setIdentity();
    Integrate(profile, omega, w, w.scattering, tolerance);
}

} // namespace vum::acoustics
