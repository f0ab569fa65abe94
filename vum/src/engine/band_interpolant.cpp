// Barycentric interpolation at Chebyshev points of the second kind (Berrut & Trefethen, SIAM
// Review 46, 2004): stable, and the weights are ±1 (halved at the ends).
#include "engine/band_interpolant.h"

#include "base/pi.h"

#include <cassert>
#include <cmath>
#include <complex>

namespace vum::engine {

using Complex = std::complex<double>;

namespace {

// The delay, in radians at the top of the band, below which a duct counts as short: on the
// benchmark trumpet (tests/support/engine_bores.h), log ω spared the steep narrowing of the
// mouthpiece and the 6 cm lead-in a refinement (65 nodes to 33), and cost no duct one.
constexpr double ShortDelay = 4;

} // namespace

BandInterpolant::BandInterpolant(double lowOmega, double highOmega, double delay, int nodes)
    : lowOmega(lowOmega), highOmega(highOmega), delay(delay),
      logarithmic(highOmega * delay < ShortDelay), lowX(Variable(lowOmega)),
      highX(Variable(highOmega)), values(nodes)
{
    assert(nodes >= 2 && lowOmega > 0 && highOmega > lowOmega);
    PlaceNodes(nodes);
}

void BandInterpolant::PlaceNodes(int count)
{
    x.resize(count);
    for (int node = 0; node < count; ++node)
        x[node] = 0.5 * (highX + lowX) + 0.5 * (highX - lowX) * std::cos(Pi * node / (count - 1));
}

void BandInterpolant::SetValue(int node, const Eigen::MatrixXcd& value)
{
    values[node] = value * std::polar(1.0, NodeOmega(node) * delay);
}

bool BandInterpolant::Converged(double tolerance) const
{
    const int last = NodeCount() - 1;
    for (int k = last - 1; k <= last; ++k) {
        Eigen::MatrixXcd coefficient = Eigen::MatrixXcd::Zero(values[0].rows(), values[0].cols());
        for (int j = 0; j <= last; ++j)
            coefficient +=
                ((j == 0 || j == last) ? 0.5 : 1.0) * std::cos(Pi * j * k / last) * values[j];
        coefficient *= (k == last ? 1.0 : 2.0) / last;
        if (coefficient.cwiseAbs().maxCoeff() > tolerance)
            return false;
    }
    return true;
}

void BandInterpolant::Refine()
{
    const int count = 2 * NodeCount() - 1;
    std::vector<Eigen::MatrixXcd> refined(count);
    for (int node = 0; node < NodeCount(); ++node)
        refined[2 * node] = std::move(values[node]);
    values = std::move(refined);
    PlaceNodes(count);
}

void BandInterpolant::Evaluate(double omega, Eigen::MatrixXcd& out) const
{
    const double at = Variable(omega);
    const int last = NodeCount() - 1;
    out.setZero(values[0].rows(), values[0].cols());
    double sum = 0;
    for (int node = 0; node <= last; ++node) {
        const double difference = at - x[node];
        if (difference == 0) {
            out = values[node];
            sum = 1;
            break;
        }
        const double weight =
            ((node % 2) ? -1.0 : 1.0) * ((node == 0 || node == last) ? 0.5 : 1.0) / difference;
        out += weight * values[node];
        sum += weight;
    }
    out *= std::polar(1.0 / sum, -omega * delay);
}

} // namespace vum::engine
