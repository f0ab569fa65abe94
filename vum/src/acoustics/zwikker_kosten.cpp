// Zwikker–Kosten F(r) by its power series (Kelvin functions, no cancellation along this ray)
// and its Hankel expansion, and the line constants built from it.
#include "acoustics/zwikker_kosten.h"

#include <array>
#include <cmath>

namespace vum::acoustics {
namespace {

constexpr double Pi = 3.14159265358979323846;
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

Complex SeriesF(double r)
{
    const Complex q(0, r * r / 4);
    Complex s0 = 1, s1 = 1, t0 = 1, t1 = 1;
    for (int k = 1; k < 200; ++k) {
        t0 *= q / double(k * k);
        t1 *= q / double(k * (k + 1));
        s0 += t0;
        s1 += t1;
        if (std::abs(t0) < 1e-17 * std::abs(s0) && std::abs(t1) < 1e-17 * std::abs(s1))
            break;
    }
    return s1 / s0;
}

Complex AsymptoticF(double r)
{
    static const auto c0 = HankelCoefficients(0);
    static const auto c1 = HankelCoefficients(1);
    const Complex z = std::polar(r, -Pi / 4);
    const Complex inv = 1.0 / z;
    Complex num = 0, den = 0;
    for (int k = AsymptoticTerms - 1; k >= 0; --k) {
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
