// The exponential integrator's weights against φ-functions computed here in long double, through
// the conditions the method is built on (Hochbruck & Ostermann, SIAM J. Numer. Anal. 43, 2005):
// each stage's weights sum to c_i·τ·φ1(c_i·τL), the b_i reproduce τφ1, τφ2 and τφ3 of τL, and
// the entries a32, a42, a52, a54 of their table; to 1e-13 of the largest term, which the
// recurrence alone would miss for small z. Blocks mix entries on both sides of |z| = 1, where the
// φ-functions switch from their series to the recurrence.
#include "numerics/exponential_weights.h"

#include <algorithm>
#include <array>
#include <complex>
#include <gtest/gtest.h>

namespace vum::numerics {
namespace {

using Complex = std::complex<double>;
using LongComplex = std::complex<long double>;

// φ1, φ2, φ3 of z: Σ z^i/(i + k)! to 40 terms where |z| < 2, the recurrence from e^z elsewhere.
std::array<LongComplex, 3> ReferencePhi(LongComplex z)
{
    std::array<LongComplex, 3> phi{};
    if (std::abs(z) < 2) {
        for (int k = 1; k <= 3; ++k) {
            LongComplex term = 1;
            for (int i = 2; i <= k; ++i)
                term /= i;
            for (int i = 0; i < 40; ++i) {
                phi[k - 1] += term;
                term *= z / static_cast<long double>(i + k + 1);
            }
        }
        return phi;
    }
    phi[0] = (std::exp(z) - 1.0L) / z;
    phi[1] = (phi[0] - 1.0L) / z;
    phi[2] = (phi[1] - 0.5L) / z;
    return phi;
}

// Mean wavenumbers q̄ (1/m) of a duct 1 cm in radius near 1 kHz, roughly: the plane mode
// propagates with a little loss, the higher modes decay ever faster (Im q̄ < 0).
Eigen::VectorXcd MeanWavenumbers(int n)
{
    Eigen::VectorXcd mean(n);
    mean[0] = {18.3, -0.05};
    for (int m = 1; m < n; ++m)
        mean[m] = {0.3, -380.0 * m};
    return mean;
}

// |value − expected| against the largest term that made it, so that sums that cancel are fair.
void ExpectClose(Complex value, LongComplex expected, double scale, const char* what)
{
    const double error = std::abs(LongComplex(value) - expected);
    EXPECT_LE(error, 1e-13 * std::max(scale, double(std::abs(expected)))) << what;
}

void ExpectStepWeights(const StepWeights& w, Eigen::Index m, Eigen::Index n, long double tau,
                       LongComplex decay)
{
    const LongComplex z = tau * decay; // τL̄_mn
    const auto f = ReferencePhi(z), h = ReferencePhi(z / 2.0L);
    const auto at = [&](const Eigen::ArrayXXcd& a) { return a(m, n); };
    const double scale = double(tau) * (1 + double(std::abs(f[0]) + std::abs(h[0])));
    ExpectClose(at(w.decayHalf), std::exp(z / 2.0L), 1, "e^{τL/2}");
    ExpectClose(at(w.decayWhole), std::exp(z), 1, "e^{τL}");
    ExpectClose(at(w.a21), tau / 2 * h[0], scale, "a21");
    ExpectClose(at(w.a31) + at(w.a32), tau / 2 * h[0], scale, "a31 + a32");
    ExpectClose(at(w.a32), tau * h[1], scale, "a32");
    ExpectClose(at(w.a41) + 2.0 * at(w.a42), tau * f[0], scale, "a41 + a42 + a43");
    ExpectClose(at(w.a42), tau * f[1], scale, "a42");
    ExpectClose(at(w.a51) + 2.0 * at(w.a52) + at(w.a54), tau / 2 * h[0], scale,
                "a51 + a52 + a53 + a54");
    ExpectClose(at(w.a52), tau * (h[1] / 2.0L - f[2] + f[1] / 4.0L - h[2] / 2.0L), scale, "a52");
    ExpectClose(at(w.a54), tau * h[1] / 4.0L - LongComplex(at(w.a52)), scale, "a54");
    ExpectClose(at(w.b1) + at(w.b4) + at(w.b5), tau * f[0], scale, "b1 + b4 + b5");
    ExpectClose(at(w.b4) + at(w.b5) / 2.0, tau * f[1], scale, "Σ b_i c_i");
    ExpectClose(at(w.b4) / 2.0 + at(w.b5) / 8.0, tau * f[2], scale, "Σ b_i c_i²/2");
}

TEST(ExponentialWeights, MeetTheMethodsConditionsOnEveryEntry)
{
    struct Case
    {
        int modes;
        double h; // m
    };
    // Sizes that fill blocks of lanes exactly, leave a tail, or have fewer entries than a block;
    // steps with every |z| below 1, mixed, and nearly all above.
    const Case cases[] = {{1, 0.002}, {3, 0.002}, {5, 0.05}, {8, 1e-4},
                          {8, 2e-4},  {8, 0.002}, {8, 0.05}, {17, 0.002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modes << " modes, h = " << c.h);
        const Eigen::VectorXcd mean = MeanWavenumbers(c.modes);
        const Eigen::VectorXcd quarterDecay = (Complex(0, -c.h / 4) * mean).array().exp();
        StepWeights single(c.modes, c.modes), halves(c.modes, c.modes);
        ExponentialWeights(c.h, mean, quarterDecay, single, halves);
        for (Eigen::Index n = 0; n < c.modes; ++n) {
            for (Eigen::Index m = 0; m < c.modes; ++m) {
                SCOPED_TRACE(testing::Message() << "entry (" << m << ", " << n << ")");
                const LongComplex decay =
                    LongComplex(0, -1) * (LongComplex(mean[m]) + LongComplex(mean[n])); // L̄_mn
                ExpectStepWeights(single, m, n, c.h, decay);
                ExpectStepWeights(halves, m, n, c.h / 2, decay);
            }
        }
    }
}

// Columns of a wider state with a rate each, alike down the column (a transmission's columns
// their modes', a reflection's none), written from a given column on and nowhere else.
TEST(ExponentialWeights, ColumnWeightsStayInTheirColumns)
{
    const int modes = 5;
    const double h = 0.002;
    Eigen::VectorXcd columnMean = Eigen::VectorXcd::Zero(2 * modes);
    columnMean.head(modes) = MeanWavenumbers(modes);
    const Eigen::VectorXcd quarter = (Complex(0, -h / 4) * columnMean).array().exp();
    StepWeights single(modes, 4 * modes), halves(modes, 4 * modes);
    StepWeights singleRow(1, 2 * modes), halvesRow(1, 2 * modes);
    single.a21.setConstant(7.0);
    ColumnWeights(h, columnMean, quarter, modes, singleRow, halvesRow, single, halves);
    for (Eigen::Index n = 0; n < 2 * modes; ++n) {
        for (Eigen::Index m = 0; m < modes; ++m) {
            SCOPED_TRACE(testing::Message() << "entry (" << m << ", " << n << ")");
            const LongComplex decay = LongComplex(0, -1) * LongComplex(columnMean[n]);
            ExpectStepWeights(single, m, modes + n, h, decay);
            ExpectStepWeights(halves, m, modes + n, h / 2, decay);
        }
    }
    EXPECT_TRUE((single.a21.leftCols(modes) == 7.0).all());
    EXPECT_TRUE((single.a21.rightCols(modes) == 7.0).all());
}

} // namespace
} // namespace vum::numerics
