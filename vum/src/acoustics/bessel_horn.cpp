// Bessel horn: y = x0 − u is the distance to the singular point, u measured from the narrow end.
//
// The exact lossless matrix (acoustics.md §4.2): with S ∝ y^(−2ε), Webster's equation has the
// solutions p = y^μ·(c1·J_μ(ky) + c2·Y_μ(ky)), μ = ε + 1/2, and U from the orders μ − 1. With
// y1 = x0, y2 = x0 − L, z_i = k·y_i, S_i = π·r_i² and f = (π·z2/2)·(y1/y2)^μ:
//   A = f·[J_μ(z1)·Y_{μ−1}(z2) − Y_μ(z1)·J_{μ−1}(z2)]
//   B = f·(jρc/S2)·[Y_μ(z1)·J_μ(z2) − J_μ(z1)·Y_μ(z2)]
//   C = f·(S1/(jρc))·[J_{μ−1}(z1)·Y_{μ−1}(z2) − Y_{μ−1}(z1)·J_{μ−1}(z2)]
//   D = f·(S1/S2)·[Y_{μ−1}(z1)·J_μ(z2) − J_{μ−1}(z1)·Y_μ(z2)]
// (Bessel horns and Webster's equation: Chaigne & Kergomard 2016.)
#include "acoustics/bessel_horn.h"

#include "base/pi.h"

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <complex>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;

// J_ν and Y_ν of real order, negative orders by the reflection formulas.
void Bessel(double order, double x, double& j, double& y)
{
    // Only order μ − 1 can be negative, when the flare is below 0.5: a flare of 0.3 gives −0.2,
    // hence nu = 0.2.
    if (order >= 0) {
        j = boost::math::cyl_bessel_j(order, x);
        y = boost::math::cyl_neumann(order, x);
        return;
    }
    const double nu = -order;
    const double jp = boost::math::cyl_bessel_j(nu, x), yp = boost::math::cyl_neumann(nu, x);
    j = std::cos(nu * Pi) * jp - std::sin(nu * Pi) * yp;
    y = std::sin(nu * Pi) * jp + std::cos(nu * Pi) * yp;
}

} // namespace

// x0 solves wide = narrow·(1 − length/x0)^(−flare). Radii 1 and 2 with length 1 and flare 1 give
// x0 = 1/(1 − 0.5) = 2. It exceeds the length, so the singular point lies outside the horn; equal
// radii would divide by zero. expm1 keeps precision for nearly equal radii.
BesselHorn::BesselHorn(double r1, double r2, double length, double flare)
    : narrow(std::min(r1, r2)), wide(std::max(r1, r2)), length(length), flare(flare),
      x0(length / -std::expm1(std::log(narrow / wide) / flare)), flaring(r1 < r2)
{
}

double BesselHorn::Radius(double x) const
{
    const double u = flaring ? x : length - x;
    return narrow * std::pow(1 - u / x0, -flare);
}

double BesselHorn::LogSlope(double x) const
{
    const double u = flaring ? x : length - x;
    // The derivative of ln r by u; its sign flips when x runs against u.
    const double slope = flare / (x0 - u);
    return flaring ? slope : -slope;
}

TransferMatrix BesselHorn::AnalyticTransfer(double k, double rhoC) const
{
    // Y is infinite at argument 0, so the limit is returned directly.
    if (k == 0)
        return {};
    const double mu = flare + 0.5;
    const double y1 = x0, y2 = x0 - length;
    const double z1 = k * y1, z2 = k * y2;
    double jm1, ym1, jm2, ym2, jl1, yl1, jl2, yl2; // orders μ and μ − 1 at z1, z2
    Bessel(mu, z1, jm1, ym1);
    Bessel(mu, z2, jm2, ym2);
    Bessel(mu - 1, z1, jl1, yl1);
    Bessel(mu - 1, z2, jl2, yl2);
    const double s1 = Pi * narrow * narrow, s2 = Pi * wide * wide;
    // π·z2/2 cancels the Wronskian 2/(πz): as the length goes to zero, a and d tend to 1, b and c
    // to 0.
    const double f = Pi * z2 / 2 * std::pow(y1 / y2, mu);
    const Complex j(0, 1);
    TransferMatrix t;
    t.a = f * (jm1 * yl2 - ym1 * jl2);
    t.b = f * (j * rhoC / s2) * (ym1 * jm2 - jm1 * ym2);
    t.c = f * (s1 / (j * rhoC)) * (jl1 * yl2 - yl1 * jl2);
    t.d = f * (s1 / s2) * (yl1 * jm2 - jl1 * ym2);
    // The entries above run from narrow to wide end.
    return flaring ? t : t.Reversed();
}

std::vector<double> BesselHorn::SegmentNodes(double delta, double maxStep) const
{
    // Geometric in y with ratio ≤ 1 + δ, then split segments longer than maxStep.
    const double y1 = x0, y2 = x0 - length;
    // With y1/y2 = 2 and delta 0.1, ln 2/ln 1.1 = 7.27 gives 8 segments of ratio 1.091.
    const int geometric = std::max(1, int(std::ceil(std::log(y1 / y2) / std::log1p(delta))));
    std::vector<double> nodes{0};
    double previous = 0;
    for (int i = 1; i <= geometric; ++i) {
        // The last node is set to length itself, free of rounding.
        const double u =
            i == geometric ? length : x0 - y1 * std::pow(y2 / y1, double(i) / geometric);
        const int parts = std::max(1, int(std::ceil((u - previous) / maxStep)));
        for (int p = 1; p <= parts; ++p)
            nodes.push_back(p == parts ? u : previous + (u - previous) * p / parts);
        previous = u;
    }
    // Mirrors the nodes; reversing first keeps them ascending from 0.
    if (!flaring) {
        std::reverse(nodes.begin(), nodes.end());
        for (double& x : nodes)
            x = length - x;
    }
    return nodes;
}

} // namespace vum::acoustics
