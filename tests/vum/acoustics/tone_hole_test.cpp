// The tone hole: its length corrections against the published check values, and its two-port
// against the lumped elements it tends to at low frequency.
#include "acoustics/tone_hole.h"

#include "base/pi.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::acoustics {
namespace {

// The hole of acoustics.md §8.3's check values: b = 0.4 cm, t = 0.5 cm in a bore of a = 0.75 cm.
const ToneHoleGeometry Hole{0.0075, 0.004, 0.005};

TEST(ToneHoleCorrections, MatchTheCheckValuesAtLowFrequency)
{
    const ToneHoleCorrections open = ToneHoleCorrectionsAt(Hole, HoleState::Open, 1e-6);
    EXPECT_NEAR(open.inner, 0.00216, 0.000005);     // acoustics.md §8.3: t_i ≈ 0.216 cm
    EXPECT_NEAR(open.series, -0.00033, 0.000005);   // t_a(open) ≈ −0.033 cm
    EXPECT_NEAR(open.matching, 0.00028, 0.000005);  // t_m ≈ 0.028 cm
    const ToneHoleCorrections closed = ToneHoleCorrectionsAt(Hole, HoleState::Closed, 1e-6);
    EXPECT_EQ(closed.inner, open.inner);
    EXPECT_EQ(closed.matching, open.matching);
    // t_a(closed) = (−0.12 − 0.17·tanh(2.4·t/b))·b·δ² (Lefebvre & Scavone 2012, eq. 34)
    const double delta = 0.4 / 0.75;
    EXPECT_NEAR(closed.series, (-0.12 - 0.17 * std::tanh(3.0)) * 0.004 * delta * delta, 1e-12);
}

TEST(ToneHoleCorrections, InnerCorrectionGrowsWithFrequencyAsPublished)
{
    // (1 + H·I): H = 1 − 4.56δ + 6.55δ², I = 0.17ka + 0.92(ka)² + 0.16(ka)³ − 0.29(ka)⁴
    const double d = 0.4 / 0.75, ka = 0.5;
    const double h = 1 - 4.56 * d + 6.55 * d * d;
    const double i = 0.17 * ka + 0.92 * ka * ka + 0.16 * std::pow(ka, 3) - 0.29 * std::pow(ka, 4);
    const double low = ToneHoleCorrectionsAt(Hole, HoleState::Open, 0).inner;
    EXPECT_NEAR(ToneHoleCorrectionsAt(Hole, HoleState::Open, ka).inner, low * (1 + h * i), 1e-15);
}

const AirProperties Air = AirAt(20);

// Z_s / (j·ω) of the hole at a low frequency, without losses.
std::complex<double> ShuntOver(double omega, HoleState state, HoleEnd end)
{
    const ToneHoleTwoPort port = ToneHoleMatrix(Air, Hole, state, end, omega, false);
    return 1.0 / port.shuntAdmittance / std::complex<double>(0, omega);
}

TEST(ToneHole, OpenHoleIsTheMassOfItsAirColumnWithAllCorrections)
{
    const double omega = 2 * Pi * 20, area = Pi * Hole.holeRadius * Hole.holeRadius;
    const ToneHoleCorrections c = ToneHoleCorrectionsAt(Hole, HoleState::Open, 0);
    const struct
    {
        HoleEnd end;
        double correction; // the end's, over b: 0.6133 unflanged (Levine–Schwinger), 8/(3π) flanged
    } cases[] = {{HoleEnd::Unflanged, 0.6133}, {HoleEnd::Flanged, 8 / (3 * Pi)}};
    for (const auto& e : cases) {
        const double length = Hole.chimney + c.matching + c.inner + e.correction * Hole.holeRadius;
        const std::complex<double> mass = ShuntOver(omega, HoleState::Open, e.end);
        EXPECT_NEAR(mass.real(), Air.density * length / area, 2e-3 * Air.density * length / area);
        EXPECT_LT(std::abs(mass.imag()), 1e-3 * mass.real()); // the radiation loss is tiny here
    }
}

TEST(ToneHole, ClosedHoleIsTheComplianceOfItsVolume)
{
    const double omega = 2 * Pi * 20, area = Pi * Hole.holeRadius * Hole.holeRadius;
    const ToneHoleCorrections c = ToneHoleCorrectionsAt(Hole, HoleState::Closed, 0);
    const double volume = area * (Hole.chimney + c.matching);
    const double compliance = volume / (Air.density * Air.soundSpeed * Air.soundSpeed);
    const ToneHoleTwoPort port = ToneHoleMatrix(Air, Hole, HoleState::Closed, HoleEnd::Unflanged,
                                                omega, false);
    // Y_s = j·ω·C, but for the masses of the chimney and of t_i, of order (k·t)² beside it
    EXPECT_NEAR(port.shuntAdmittance.imag(), omega * compliance, 2e-5 * omega * compliance);
    EXPECT_EQ(port.shuntAdmittance.real(), 0);
}

TEST(ToneHole, SeriesTermIsTheNegativeMassOfTheBoreOverTa)
{
    const double omega = 2 * Pi * 300, bore = Pi * Hole.boreRadius * Hole.boreRadius;
    for (const HoleState state : {HoleState::Open, HoleState::Closed}) {
        const ToneHoleTwoPort port =
            ToneHoleMatrix(Air, Hole, state, HoleEnd::Unflanged, omega, false);
        const double ta = ToneHoleCorrectionsAt(Hole, state, omega / Air.soundSpeed * 0.0075).series;
        EXPECT_NEAR(port.series.imag(), omega * Air.density * ta / bore, 1e-9);
        EXPECT_EQ(port.series.real(), 0);
    }
}

TEST(ToneHole, LossesAddResistanceToTheChimney)
{
    const double omega = 2 * Pi * 500;
    for (const HoleState state : {HoleState::Open, HoleState::Closed}) {
        const auto lossless = ToneHoleMatrix(Air, Hole, state, HoleEnd::Unflanged, omega, false);
        const auto lossy = ToneHoleMatrix(Air, Hole, state, HoleEnd::Unflanged, omega, true);
        EXPECT_GT((1.0 / lossy.shuntAdmittance).real(), (1.0 / lossless.shuntAdmittance).real());
    }
}

std::complex<double> Through(const ChainMatrix& m, std::complex<double> downstream)
{
    return (m.a * downstream + m.b) / (m.c * downstream + m.a);
}

TEST(ToneHole, AHoleWithoutSeriesTermIsAPlainShunt)
{
    // Z_a = 0: the two-port is the parallel admittance of a side branch.
    const ToneHoleTwoPort shunt{{0.0, 2e-7}, 0};
    const std::complex<double> downstream(3e6, -1e6);
    const std::complex<double> expected = 1.0 / (1.0 / downstream + shunt.shuntAdmittance);
    EXPECT_LT(std::abs(Through(ToneHoleChain(shunt), downstream) - expected),
              1e-9 * std::abs(expected));
}

TEST(ToneHole, TheChainMatrixIsThatOfTwoHalfSeriesMassesAroundTheShunt)
{
    // Z_a/2 in series, Y_s across, Z_a/2 in series: a T-network, reciprocal (a² − b·c = 1).
    const ToneHoleTwoPort port = ToneHoleMatrix(Air, Hole, HoleState::Open, HoleEnd::Unflanged,
                                                2 * Pi * 700, true);
    const ChainMatrix m = ToneHoleChain(port);
    const std::complex<double> downstream(2e6, 5e6);
    const std::complex<double> beforeShunt = downstream + port.series / 2.0;
    const std::complex<double> afterShunt = 1.0 / (1.0 / beforeShunt + port.shuntAdmittance);
    const std::complex<double> expected = afterShunt + port.series / 2.0;
    EXPECT_LT(std::abs(Through(m, downstream) - expected), 1e-9 * std::abs(expected));
    EXPECT_LT(std::abs(m.a * m.a - m.b * m.c - 1.0), 1e-12);
}

} // namespace
} // namespace vum::acoustics
