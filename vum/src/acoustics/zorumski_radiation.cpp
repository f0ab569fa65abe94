// Radiating part over x = ka·sinθ, reactive part over x = sqrt((ka)² + s²), both by composite
// 8-point Gauss–Legendre; the integrand g_m·g_n with g_n(x) = x·J1(x)/(x² − γ_n²) is regular.
#include "acoustics/zorumski_radiation.h"

#include "acoustics/piston_radiation.h"
#include "base/pi.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::acoustics {
namespace {

// J1 by Hankel's expansion for x ≥ 25 (error below 1e-9 relative to its envelope), which is
// where almost all quadrature nodes lie; the general routine below that.
double BesselJ1(double x)
{
    if (x < 25)
        return boost::math::cyl_bessel_j(1.0, x);
    const double u = 1 / (8 * x), u2 = u * u;
    // a_k(1)·8^k = Π_{i≤k} (4 − (2i−1)²) / k!.
    const double p = 1 + u2 * (7.5 + u2 * (-590.625 + u2 * 177364.6875));
    const double q = u * (3 + u2 * (-52.5 + u2 * (9095.625 + u2 * -4180739.0625)));
    const double chi = x - 0.75 * Pi;
    return std::sqrt(2 / (Pi * x)) * (p * std::cos(chi) - q * std::sin(chi));
}

} // namespace

ZorumskiRadiation::ZorumskiRadiation(const DuctModes& modes) : zeros(modes.zeros)
{
    for (int n = 0; n < modes.Count(); ++n)
        limits.push_back(modes.j0[n] / 2); // g_n at x = γ_n
    using Rule = boost::math::quadrature::gauss<double, 8>;
    const auto& a = Rule::abscissa();
    const auto& w = Rule::weights();
    for (size_t i = 0; i < a.size(); ++i) {
        nodes.push_back(a[i]);
        weights.push_back(w[i]);
        if (a[i] != 0) {
            nodes.push_back(-a[i]);
            weights.push_back(w[i]);
        }
    }
    const double wanted = std::max(1000.0, 20 * zeros.back());
    reactiveEnd = std::ceil(wanted / (Pi / 2)) * (Pi / 2);
}

void ZorumskiRadiation::Accumulate(double x, double weight, Scratch& scratch) const
{
    Eigen::VectorXd& g = scratch.g;
    Eigen::MatrixXd& sum = scratch.sum;
    const double j1 = BesselJ1(x);
    const int count = int(zeros.size());
    for (int n = 0; n < count; ++n) {
        const double d = x - zeros[n];
        g[n] = n > 0 && std::abs(d) < 1e-6 ? limits[n] : x * j1 / ((x + zeros[n]) * d);
    }
    for (int n = 0; n < count; ++n) {
        const double wn = weight * g[n];
        for (int m = n; m < count; ++m)
            sum(n, m) += wn * g[m];
    }
}

void ZorumskiRadiation::Compute(double ka, Eigen::MatrixXcd& out, Scratch& scratch) const
{
    const int count = int(zeros.size());
    out.setZero();
    if (ka == 0)
        return;
    Eigen::MatrixXd& sum = scratch.sum;
    sum.setZero();
    // Re Z/Z₀ = 2ka·∫₀^{π/2} x·g_m·g_n dθ.
    const int radiatingPanels = int(std::ceil(ka)) + 2;
    const double width = Pi / 2 / radiatingPanels;
    for (int p = 0; p < radiatingPanels; ++p) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const double theta = width * (p + 0.5 * (nodes[i] + 1));
            const double x = ka * std::sin(theta);
            Accumulate(x, 0.5 * width * weights[i] * x, scratch);
        }
    }
    for (int n = 0; n < count; ++n)
        for (int m = n; m < count; ++m)
            out(n, m).real(2 * ka * sum(n, m));
    // Im Z/Z₀ = 2ka·∫₀^X g_m·g_n ds + the non-oscillating tail 2ka/(2πX²).
    sum.setZero();
    const int reactivePanels = int(std::lround(reactiveEnd / (Pi / 2)));
    for (int p = 0; p < reactivePanels; ++p) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const double s = Pi / 2 * (p + 0.5 * (nodes[i] + 1));
            Accumulate(std::hypot(ka, s), Pi / 4 * weights[i], scratch);
        }
    }
    const double tail = 1 / (2 * Pi * reactiveEnd * reactiveEnd);
    for (int n = 0; n < count; ++n) {
        for (int m = n; m < count; ++m) {
            out(n, m).imag(2 * ka * (sum(n, m) + tail));
            out(m, n) = out(n, m);
        }
    }
    out(0, 0) = PistonImpedance(ka); // the closed form of the same integral
}

} // namespace vum::acoustics
