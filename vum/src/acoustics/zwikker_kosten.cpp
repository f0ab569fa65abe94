// Zwikker–Kosten F(r) by its power series (Kelvin functions, no cancellation along this ray)
// and its Hankel expansion, and the line constants built from it.
#include "acoustics/zwikker_kosten.h"

#include "base/pi.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vum::acoustics {
namespace {

constexpr int AsymptoticTerms = 17;

// j^k·a_k(μ) for the Hankel expansion, a_k(μ) = Π (4μ² − (2i−1)²) / (k!·8^k).
std::array<Complex, AsymptoticTerms> HankelCoefficients(double mu)
{
    std::array<Complex, AsymptoticTerms> c{};
    double a = 1;
    Complex jk = 1;
    for (int k = 0; k < AsymptoticTerms; ++k) {
        if (k > 0) {
            const double odd = 2.0 * k - 1;
            a *= (4 * mu * mu - odd * odd) / (8.0 * k);
            jk *= Complex(0, 1);
        }
        c[k] = jk * a;
    }
    return c;
}

// S0 = Σ q^k/(k!)², S1 = Σ q^k/(k!(k+1)!) with q = j·c, c = r²/4: the terms are real
// magnitudes times j^k, so the sums are accumulated in real arithmetic.
Complex SeriesF(double r)
{
    const double c = r * r / 4;
    double u = 1, v = 1;                   // c^k/(k!)², c^k/(k!(k+1)!)
    double s0[2] = {1, 0}, s1[2] = {1, 0}; // real and imaginary parts
    for (int k = 1; k < 200; ++k) {
        u *= c / (double(k) * k);
        v *= c / (double(k) * (k + 1));
        const double sign = (k & 2) ? -1 : 1; // j^k = ±1 (k even) or ±j (k odd)
        s0[k & 1] += sign * u;
        s1[k & 1] += sign * v;
        if (u < 1e-17 * (std::abs(s0[0]) + std::abs(s0[1])) &&
            v < 1e-17 * (std::abs(s1[0]) + std::abs(s1[1])))
            break;
    }
    return Complex(s1[0], s1[1]) / Complex(s0[0], s0[1]);
}

// Terms of the Hankel sums needed at r: the smallest K with |a_K|/r^K below 1e-17, i.e.
// r ≥ (|a_K|·1e17)^(1/K).
int AsymptoticTermCount(double r)
{
    static const std::array<double, AsymptoticTerms> limits = [] {
        const auto c0 = HankelCoefficients(0), c1 = HankelCoefficients(1);
        std::array<double, AsymptoticTerms> l{};
        for (int k = 1; k < AsymptoticTerms; ++k)
            l[k] = std::pow(std::max(std::abs(c0[k]), std::abs(c1[k])) * 1e17, 1.0 / k);
        return l;
    }();
    for (int k = 1; k < AsymptoticTerms; ++k)
        if (r >= limits[k])
            return k;
    return AsymptoticTerms;
}

Complex AsymptoticF(double r)
{
    static const auto c0 = HankelCoefficients(0);
    static const auto c1 = HankelCoefficients(1);
    const Complex z = Complex(1, -1) * (r / std::sqrt(2.0)); // e^{−jπ/4}·r
    const Complex inv = 1.0 / z;
    Complex num = 0, den = 0;
    for (int k = AsymptoticTermCount(r) - 1; k >= 0; --k) {
        num = num * inv + c1[k];
        den = den * inv + c0[k];
    }
    return 2.0 * inv * Complex(0, -1) * num / den;
}

} // namespace

Complex ZwikkerKostenF(double r)
{
    return r < 22 ? SeriesF(r) : AsymptoticF(r);
}

LineConstants CylinderLine(const AirProperties& air, double radius, double omega, bool losses,
                           double bendFactor)
{
    const double area = Pi * radius * radius;
    const double rho = air.density, c = air.soundSpeed;
    const double root = std::sqrt(bendFactor);
    if (!losses)
        return {Complex(0, root * omega / c), Complex(root * rho * c / area, 0)};
    const double rv = radius * std::sqrt(omega * rho / air.viscosity);
    const Complex zv = Complex(0, bendFactor * omega * rho / area) / (1.0 - ZwikkerKostenF(rv));
    const Complex yt = Complex(0, omega * area / (rho * c * c)) *
                       (1.0 + (air.heatRatio - 1) * ZwikkerKostenF(air.prandtlRoot * rv));
    return {std::sqrt(zv * yt), std::sqrt(zv / yt)};
}

} // namespace vum::acoustics
