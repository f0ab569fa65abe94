// Interpolation of a matrix over a band of frequencies from its values at Chebyshev nodes of
// √ω, with a delay taken out: exact at the nodes, converging fast for a smooth function, and
// refusing to call a function converged that the nodes cannot follow.
#include "engine/band_interpolant.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace vum::test {
namespace {

using Complex = std::complex<double>;
constexpr double Low = 2 * 3.141592653589793 * 20, High = 2 * 3.141592653589793 * 2000;
constexpr double Delay = 1e-3; // 34 cm of air: 25 turns of phase across the band
double delay = Delay;          // of the function Smooth

// A smooth 2 × 3 function of ω behind a delay, like a duct's: losses in √ω, a slow phase.
Eigen::MatrixXcd Smooth(double omega)
{
    const double u = std::sqrt(omega);
    Eigen::MatrixXcd m(2, 3);
    m << 1.0 / (1.0 + u / 50), std::polar(0.9, omega * 2e-5), Complex(0.1, -u / 400),
        std::exp(-u / 30), Complex(0, 0), std::polar(0.5, -omega * 1e-5) * (1.0 + 0.01 * u);
    return m * std::polar(1.0, -omega * delay);
}

void Fill(engine::BandInterpolant& table, Eigen::MatrixXcd (*f)(double))
{
    for (int node = 0; node < table.NodeCount(); ++node)
        if (!table.Known(node))
            table.SetValue(node, f(table.NodeOmega(node)));
}

class BandTableDelay : public ::testing::TestWithParam<double>
{
};

// A long delay (nodes in √ω) and a short one (nodes in log ω).
INSTANTIATE_TEST_SUITE_P(LongAndShort, BandTableDelay, ::testing::Values(1e-3, 1e-4));

TEST_P(BandTableDelay, ReproducesNodesAndConvergesForASmoothFunction)
{
    delay = GetParam();
    engine::BandInterpolant table(Low, High, delay, 17);
    Fill(table, Smooth);
    int refinements = 0;
    while (!table.Converged(1e-11) && refinements < 4) {
        table.Refine();
        Fill(table, Smooth);
        ++refinements;
    }
    ASSERT_TRUE(table.Converged(1e-11));
    EXPECT_LE(table.NodeCount(), 65);
    Eigen::MatrixXcd value;
    for (int node = 0; node < table.NodeCount(); ++node) {
        table.Evaluate(table.NodeOmega(node), value);
        EXPECT_LT((value - Smooth(table.NodeOmega(node))).cwiseAbs().maxCoeff(), 1e-14);
    }
    double worst = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double omega = Low + (High - Low) * i / 1000.0;
        table.Evaluate(omega, value);
        worst = std::max(worst, (value - Smooth(omega)).cwiseAbs().maxCoeff());
    }
    EXPECT_LT(worst, 1e-10);
}

TEST(BandInterpolant, RefiningKeepsTheComputedNodes)
{
    delay = Delay;
    engine::BandInterpolant table(Low, High, Delay, 5);
    Fill(table, Smooth);
    const double second = table.NodeOmega(1);
    table.Refine();
    ASSERT_EQ(table.NodeCount(), 9);
    for (int node = 0; node < 9; ++node)
        EXPECT_EQ(table.Known(node), node % 2 == 0) << node;
    EXPECT_DOUBLE_EQ(table.NodeOmega(2), second);
}

// A delay other than the one taken out is a fast phase the nodes cannot follow.
Eigen::MatrixXcd Echo(double omega)
{
    return Eigen::MatrixXcd::Constant(1, 1, std::polar(1.0, -omega * 4 * Delay));
}

TEST(BandInterpolant, AFunctionTheNodesCannotFollowIsNotConverged)
{
    engine::BandInterpolant table(Low, High, Delay, 17);
    Fill(table, Echo);
    EXPECT_FALSE(table.Converged(1e-6));
    EXPECT_TRUE(table.Covers(Low));
    EXPECT_FALSE(table.Covers(High * 1.01));
}

} // namespace
} // namespace vum::test
