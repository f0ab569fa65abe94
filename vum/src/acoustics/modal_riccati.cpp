// dR/dt = −j(Q·R + R·Q) − [Γ + Δ·R − R·A − R·B·R], t = L − x, where the local
// amplitudes A± = (P ± Z_r·U)/2 obey A⁺' = (−jQ + A)A⁺ + B·A⁻, A⁻' = Γ·A⁺ + (jQ + Δ)A⁻ and
// A = P − Ô/2, B = M − Ô/2, Γ = M + Ô/2, Δ = P + Ô/2 with P, M = (s·E ± (D − s·Z_r·Eᵀ·Z_r⁻¹))/2,
// s = a'/a, D = diag(d ln Z_r,n/dx), Ô = diag(j·(k_n² − q_n²)/q_n).
#include "acoustics/modal_riccati.h"

#include "acoustics/bend.h"
#include "acoustics/modal_wavenumbers.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr Complex J(0, 1);
constexpr double SafetyFactor = 0.9;
constexpr double WavelengthFraction = 1.0 / 8; // keeps the plane mode's phase per step below π/2
constexpr int MaximumSteps = 1000000;

// φ3(z) = Σ z^i/(i+3)!, 17 terms: the remainder is below 1e-17 for |z| < 1.
constexpr std::array<double, 17> PhiThreeCoefficients()
{
    std::array<double, 17> c{};
    double term = 1.0 / 6;
    for (int i = 0; i < 17; ++i) {
        c[i] = term;
        term /= i + 4;
    }
    return c;
}
constexpr std::array<double, 17> PhiThreeSeries = PhiThreeCoefficients();

// φ1(z) = (e^z − 1)/z, φ2 = (φ1 − 1)/z, φ3 = (φ2 − 1/2)/z; their Taylor series near 0, where
// the recurrence cancels. exp is e^z, passed in because it factorises over the modes.
void Phi(Complex z, Complex exp, Complex& p1, Complex& p2, Complex& p3)
{
    if (std::norm(z) < 1) {
        p3 = PhiThreeSeries.back();
        for (int i = int(PhiThreeSeries.size()) - 2; i >= 0; --i)
            p3 = p3 * z + PhiThreeSeries[i];
        p2 = 0.5 + z * p3;
        p1 = 1.0 + z * p2;
        return;
    }
    const Complex inverse = std::conj(z) / std::norm(z);
    p1 = (exp - 1.0) * inverse;
    p2 = (p1 - 1.0) * inverse;
    p3 = (p2 - 0.5) * inverse;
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
    : mean(n), shift(n), half(n), whole(n), phi1(n, n), phi2(n, n), phi3(n, n), phi1h(n, n),
      phi2h(n, n), phi3h(n, n), n1(n, n), n2(n, n), n3(n, n), n4(n, n), n5(n, n), stage(n, n),
      temp(n, n), coarse(n, n), halfway(n, n), fine(n, n), reflection(n, n)
{
    for (ModalPoint& p : points)
        p.Resize(n);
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

// out = −(Γ + Δ·R − R·A − R·B·R) + (L(x) − L̄)∘R: everything but the frozen decay L̄ of the step,
// L_mn = −j(q_m + q_n).
void ModalRiccati::Forcing(const ModalPoint& p, RiccatiScratch& w, const Eigen::MatrixXcd& r,
                           Eigen::MatrixXcd& out) const
{
    w.temp.noalias() = p.beta * r; // R·(A + B·R) − Δ·R in three products
    w.temp += p.alpha;
    out.noalias() = r * w.temp;
    out.noalias() -= p.delta * r;
    out -= p.gamma;
    w.shift = -J * (p.q - w.mean);
    out.noalias() += w.shift.asDiagonal() * r;
    out.noalias() += r * w.shift.asDiagonal();
}

// φ-functions of hL̄ and hL̄/2 entry by entry (L̄ is diagonal in the entries of R).
void ModalRiccati::Coefficients(double h, const ModalPoint& start, const ModalPoint& middle,
                                const ModalPoint& end, RiccatiScratch& w) const
{
    w.mean = (start.q + 4.0 * middle.q + end.q) / 6.0; // Simpson: L̄ = mean of L
    w.half = (-J * (h / 2) * w.mean).array().exp();
    w.whole = w.half.array().square();
    const Eigen::Index n = w.mean.size();
    for (Eigen::Index col = 0; col < n; ++col) {
        for (Eigen::Index row = 0; row < n; ++row) {
            const Complex z = -J * h * (w.mean[row] + w.mean[col]);
            Phi(z, w.whole[row] * w.whole[col], w.phi1(row, col), w.phi2(row, col),
                w.phi3(row, col));
            Phi(0.5 * z, w.half[row] * w.half[col], w.phi1h(row, col), w.phi2h(row, col),
                w.phi3h(row, col));
        }
    }
}

// Hochbruck & Ostermann's five-stage exponential Runge–Kutta method, of stiff order 4 (SIAM J.
// Numer. Anal. 43, 2005), with the coefficients a_ij, b_i written out below.
void ModalRiccati::Step(double h, const ModalPoint& start, const ModalPoint& middle,
                        const ModalPoint& end, const Eigen::MatrixXcd& r, RiccatiScratch& w,
                        Eigen::MatrixXcd& out) const
{
    Coefficients(h, start, middle, end, w);
    // temp = e^{hL̄}∘R or e^{hL̄/2}∘R
    auto decayed = [&](bool full) {
        const Eigen::VectorXcd& e = full ? w.whole : w.half;
        w.temp.noalias() = e.asDiagonal() * r * e.asDiagonal();
    };
    Forcing(start, w, r, w.n1);
    decayed(false);
    w.stage.array() = w.temp.array() + (h / 2) * w.phi1h * w.n1.array();
    Forcing(middle, w, w.stage, w.n2);
    decayed(false);
    w.stage.array() =
        w.temp.array() + h * ((0.5 * w.phi1h - w.phi2h) * w.n1.array() + w.phi2h * w.n2.array());
    Forcing(middle, w, w.stage, w.n3);
    decayed(true);
    w.stage.array() = w.temp.array() + h * ((w.phi1 - 2.0 * w.phi2) * w.n1.array() +
                                            w.phi2 * (w.n2.array() + w.n3.array()));
    Forcing(end, w, w.stage, w.n4);
    // a52 = a53 = φ2(hL/2)/2 − φ3(hL) + φ2(hL)/4 − φ3(hL/2)/2, a54 = φ2(hL/2)/4 − a52,
    // a51 = φ1(hL/2)/2 − 2·a52 − a54
    decayed(false);
    w.stage.array() =
        w.temp.array() +
        h * ((0.5 * w.phi1h - 0.25 * w.phi2h) * w.n1.array() + 0.25 * w.phi2h * w.n4.array() +
             (0.5 * w.phi2h - w.phi3 + 0.25 * w.phi2 - 0.5 * w.phi3h) *
                 (w.n2.array() + w.n3.array() - w.n1.array() - w.n4.array()));
    Forcing(middle, w, w.stage, w.n5);
    decayed(true);
    out.array() = w.temp.array() + h * ((w.phi1 - 3.0 * w.phi2 + 4.0 * w.phi3) * w.n1.array() +
                                        (4.0 * w.phi3 - w.phi2) * w.n4.array() +
                                        (4.0 * w.phi2 - 8.0 * w.phi3) * w.n5.array());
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
void ModalRiccati::Propagate(const DuctProfile& profile, double omega, RiccatiScratch& w,
                             double tolerance) const
{
    auto& p = w.points;
    double x = profile.length, h = FirstStep(profile, omega);
    Point(profile, x, omega, p[0]);
    w.steps = 0;
    int attempts = 0;
    while (x > 0) {
        if (h >= x * (1 - 1e-9))
            h = x;
        for (int i = 1; i <= 4; ++i)
            Point(profile, x - h * i / 4, omega, p[i]);
        Step(h, p[0], p[2], p[4], w.reflection, w, w.coarse);
        Step(h / 2, p[0], p[1], p[2], w.reflection, w, w.halfway);
        Step(h / 2, p[2], p[3], p[4], w.halfway, w, w.fine);
        const double error = (w.fine - w.coarse).cwiseAbs().maxCoeff();
        // A non-finite state ends the integration; the caller reports it.
        if (error <= tolerance || ++attempts >= MaximumSteps || !std::isfinite(error)) {
            w.steps += 2;
            w.reflection = w.fine + (w.fine - w.coarse) / 15.0;
            std::swap(p[0], p[4]);
            x -= h;
        }
        const double grow = error > 0 ? SafetyFactor * std::pow(tolerance / error, 0.2) : 4;
        h = std::min(LongestStep(omega), h * std::clamp(grow, 0.2, 4.0));
    }
}

} // namespace vum::acoustics
