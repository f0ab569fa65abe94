// Lawson–RK4 for dR/dt = −j(Q·R + R·Q) − [Γ + Δ·R − R·A − R·B·R], t = L − x, where the local
// amplitudes A± = (P ± Z_r·U)/2 obey A⁺' = (−jQ + A)A⁺ + B·A⁻, A⁻' = Γ·A⁺ + (jQ + Δ)A⁻ and
// A = P − Ô/2, B = M − Ô/2, Γ = M + Ô/2, Δ = P + Ô/2 with P, M = (s·E ± (D − s·Z_r·Eᵀ·Z_r⁻¹))/2,
// s = a'/a, D = diag(d ln Z_r,n/dx), Ô = diag(j·(k_n² − q_n²)/q_n).
#include "acoustics/modal_riccati.h"

#include "acoustics/bend.h"
#include "acoustics/modal_wavenumbers.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr Complex J(0, 1);
// Default steps: relative error of Z_in about 1e-6 with one mode, 1e-4 with a few (4th
// order: halving the steps gains 16).
constexpr double WavelengthFraction = 1.0 / 32; // step ≤ λ/32
constexpr double SlopeFraction = 0.025;         // step ≤ 0.025·a/|a'|

// X_mn ← φ_m·X_mn·φ_n.
void Transport(const Eigen::VectorXcd& phi, Eigen::MatrixXcd& x)
{
    for (Eigen::Index n = 0; n < x.cols(); ++n)
        for (Eigen::Index m = 0; m < x.rows(); ++m)
            x(m, n) *= phi[m] * phi[n];
}

} // namespace

void ModalPoint::Resize(int n)
{
    q.resize(n);
    reference.resize(n);
    logSlope.resize(n);
    offset.resize(n);
    alpha.resize(n, n);
    beta.resize(n, n);
    gamma.resize(n, n);
    delta.resize(n, n);
}

RiccatiScratch::RiccatiScratch(int n)
    : quarter(n), threeQuarter(n), phaseA(n), phaseB(n), k1(n, n), k2(n, n), k3(n, n), k4(n, n),
      stage(n, n), temp(n, n), reflection(n, n)
{
    start.Resize(n);
    middle.Resize(n);
    end.Resize(n);
}

ModalRiccati::ModalRiccati(const AirProperties& air, const DuctModes& modes, bool losses)
    : air(air), modes(modes), losses(losses)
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

void ModalRiccati::WaveNumbers(const DuctProfile& profile, double x, double omega,
                               Eigen::VectorXcd& q) const
{
    const double a = profile.Radius(x), k = omega / air.soundSpeed;
    PlaneReference(profile, a, omega, q[0]);
    for (int n = 1; n < modes.Count(); ++n) {
        const double alpha = modes.zeros[n] / a;
        Complex qn = std::sqrt(-(alpha * alpha + k * k + WallLoss(air, a, omega, alpha, losses)));
        q[n] = qn.imag() > 0 ? -qn : qn;
    }
}

void ModalRiccati::Reference(const DuctProfile& profile, double x, double omega,
                             Eigen::VectorXcd& out) const
{
    const double a = profile.Radius(x);
    Complex q0;
    WaveNumbers(profile, x, omega, out);
    const double scale = omega * air.density / (Pi * a * a);
    for (int n = 1; n < modes.Count(); ++n)
        out[n] = scale / out[n];
    out[0] = PlaneReference(profile, a, omega, q0);
}

void ModalRiccati::Point(const DuctProfile& profile, double x, double omega, ModalPoint& p) const
{
    const int count = modes.Count();
    const double a = profile.Radius(x), s = profile.LogSlope(x), k = omega / air.soundSpeed;
    WaveNumbers(profile, x, omega, p.q);
    Complex q0;
    p.reference[0] = PlaneReference(profile, a, omega, q0);
    p.offset[0] = 0;
    if (losses || profile.bendRadius > 0) {
        constexpr double Step = 1e-5;
        const Complex up = PlaneReference(profile, a * (1 + Step), omega, q0);
        const Complex down = PlaneReference(profile, a * (1 - Step), omega, q0);
        p.logSlope[0] = s * (std::log(up) - std::log(down)) / (2 * Step);
    } else {
        p.logSlope[0] = -2 * s;
    }
    const double scale = omega * air.density / (Pi * a * a);
    const Complex wallOnly = WallLoss(air, a, omega, 0, losses);
    for (int n = 1; n < count; ++n) {
        const double alpha = modes.zeros[n] / a;
        const Complex q = p.q[n];
        p.reference[n] = scale / q;
        p.offset[n] = J * (2 * k * k) / q;
        // d(q²)/dx from α_n ∝ 1/a and the wall term (∝ 1/a, its α_n² part ∝ 1/a³).
        const Complex alphaPart = WallLoss(air, a, omega, alpha, losses) - wallOnly;
        const Complex dq2 = s * (2 * alpha * alpha + wallOnly + 3.0 * alphaPart);
        p.logSlope[n] = -2 * s - dq2 / (2.0 * q * q);
    }
    for (int m = 0; m < count; ++m) {
        for (int n = 0; n < count; ++n) {
            const double e = s * modes.slopeCoupling[n][m];
            const Complex g = s * p.reference[n] * modes.slopeCoupling[m][n] / p.reference[m];
            const Complex c = (n == m ? p.logSlope[n] : 0.0) - g;
            const Complex plus = 0.5 * (e + c), minus = 0.5 * (e - c);
            const Complex half = n == m ? 0.5 * p.offset[n] : 0.0;
            p.alpha(n, m) = plus - half;
            p.delta(n, m) = plus + half;
            p.beta(n, m) = minus - half;
            p.gamma(n, m) = minus + half;
        }
    }
}

// out = −(Γ + Δ·R − R·A − R·B·R): the non-diagonal part of dR/dt.
void ModalRiccati::Derivative(const ModalPoint& p, const Eigen::MatrixXcd& r, Eigen::MatrixXcd& out,
                              Eigen::MatrixXcd& temp) const
{
    out.noalias() = r * p.alpha;
    out.noalias() -= p.delta * r;
    temp.noalias() = r * p.beta;
    out.noalias() += temp * r;
    out -= p.gamma;
}

double ModalRiccati::NextStep(const DuctProfile& profile, double x, double omega,
                              double stepScale) const
{
    const double slope = std::abs(profile.LogSlope(x));
    double h = stepScale * WavelengthFraction * 2 * Pi * air.soundSpeed / omega;
    if (slope > 0)
        h = std::min(h, stepScale * SlopeFraction / slope);
    return h >= x * (1 - 1e-9) ? x : h;
}

int ModalRiccati::CountSteps(const DuctProfile& profile, double omega, double stepScale) const
{
    int steps = 0;
    for (double x = profile.length; x > 0; x -= NextStep(profile, x, omega, stepScale))
        ++steps;
    return steps;
}

void ModalRiccati::Propagate(const DuctProfile& profile, double omega, RiccatiScratch& w,
                             double stepScale) const
{
    double x = profile.length;
    Point(profile, x, omega, w.start);
    Eigen::MatrixXcd& r = w.reflection;
    while (x > 0) {
        const double h = NextStep(profile, x, omega, stepScale);
        const double xm = x - h / 2, xb = x - h;
        Point(profile, xm, omega, w.middle);
        Point(profile, xb, omega, w.end);
        WaveNumbers(profile, x - h / 4, omega, w.quarter);
        WaveNumbers(profile, x - 3 * h / 4, omega, w.threeQuarter);
        // Simpson's rule for ∫q_n over each half step.
        w.phaseA = (-J * (h / 12)) * (w.start.q + 4.0 * w.quarter + w.middle.q);
        w.phaseB = (-J * (h / 12)) * (w.middle.q + 4.0 * w.threeQuarter + w.end.q);
        w.phaseA = w.phaseA.array().exp();
        w.phaseB = w.phaseB.array().exp();

        Derivative(w.start, r, w.k1, w.temp);
        w.stage = r + (h / 2) * w.k1;
        Transport(w.phaseA, w.stage);
        Derivative(w.middle, w.stage, w.k2, w.temp);
        Transport(w.phaseA, r); // r now holds Φa⊙R
        w.stage = r + (h / 2) * w.k2;
        Derivative(w.middle, w.stage, w.k3, w.temp);
        w.stage = r + h * w.k3;
        Transport(w.phaseB, w.stage);
        Derivative(w.end, w.stage, w.k4, w.temp);
        Transport(w.phaseA, w.k1);
        r += (h / 6) * w.k1 + (h / 3) * (w.k2 + w.k3);
        Transport(w.phaseB, r);
        r += (h / 6) * w.k4;

        std::swap(w.start, w.end);
        x = xb;
    }
}

} // namespace vum::acoustics
