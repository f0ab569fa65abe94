// Bessel horn 6 → 60 mm, 50 cm: the analytic matrix, its peaks, and the graded segmentation.
#include "acoustics/air_properties.h"
#include "acoustics/bessel_horn.h"
#include "acoustics/cone_transfer.h"
#include "base/pi.h"
#include "support/network_fixture.h"
#include "support/transfer_matrices.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::test {
namespace {

TEST(BesselHorn, AnalyticMatrixMatchesTheReferenceAt500Hz)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const acoustics::BesselHorn horn(0.006, 0.060, 0.5, 0.7);
    // acoustics.md §4.2
    EXPECT_NEAR(0.7 / horn.LogSlope(0), 0.5193596, 1e-7); // r'/r = ε/(x0 − x)
    const double k = 2 * Pi * 500 / air.soundSpeed;
    const auto t = horn.AnalyticTransfer(k, air.density * air.soundSpeed);
    // acoustics.md §4.2
    EXPECT_NEAR(t.a.real(), 1.673191, 1e-6);
    EXPECT_NEAR(t.b.imag(), -6.289781e5, 1);
    EXPECT_NEAR(t.c.imag(), -2.272400e-6, 1e-12);
    EXPECT_NEAR(t.d.real(), -0.256569, 1e-6);
    EXPECT_NEAR(std::abs(t.a * t.d - t.b * t.c - 1.0), 0, 1e-12);
}

TEST(BesselHorn, LosslessPeaksAndValuesMatchTheReference)
{
    engine::Solver solver(
        MakeNetwork({Horn(0.5, 0.006, 0.060, 0.7), End(TerminationKind::Reflecting)}, false));
    // acoustics.md §4.2
    for (double expected : {285.02, 614.79, 947.22, 1281.30, 1616.72, 1953.28})
        EXPECT_NEAR(PeakFrequency(solver, expected - 5, expected + 5), expected, 0.006);
    auto workspace = solver.MakeWorkspace();
    // acoustics.md §4.2
    EXPECT_LT(RelativeError(solver.InputImpedance(500, *workspace), {0, 2.451492e6}), 2e-6);
    EXPECT_LT(RelativeError(solver.InputImpedance(1000, *workspace), {0, -6.471386e6}), 2e-6);
}

// Max |ΔR_in| over 20 Hz–10 kHz between graded cones (δ = 0.03, Δx ≤ λ/10) and the exact horn.
double SegmentationError(double flare)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double rhoC = air.density * air.soundSpeed;
    const acoustics::BesselHorn horn(0.006, 0.060, 0.5, flare);
    const auto nodes = horn.SegmentNodes(0.03, air.soundSpeed / 10000 / 10);
    const double z1 = rhoC / (Pi * 0.006 * 0.006);
    double worst = 0;
    for (double f = 20; f <= 10000; f += 7) {
        const double k = 2 * Pi * f / air.soundSpeed;
        std::complex<double> z = 0;
        for (size_t i = nodes.size() - 1; i > 0; --i) {
            const acoustics::ConeGeometry cone{horn.Radius(nodes[i - 1]), horn.Radius(nodes[i]),
                                               nodes[i] - nodes[i - 1]};
            z = Map(ConeTransfer(cone, k, 1.0, rhoC), z);
        }
        const std::complex<double> exact = Map(horn.AnalyticTransfer(k, rhoC), 0.0);
        const auto reflection = [z1](std::complex<double> zin) { return (zin - z1) / (zin + z1); };
        worst = std::max(worst, std::abs(reflection(z) - reflection(exact)));
    }
    return worst;
}

TEST(BesselHorn, GradedSegmentationMatchesTheAnalyticHorn)
{
    // Published maxima for the default rule: 8e-5, 2e-4, 3e-4 (ε = 0.4, 0.7, 1.0).
    EXPECT_LT(SegmentationError(0.4), 1.2e-4);
    EXPECT_LT(SegmentationError(0.7), 3e-4);
    EXPECT_LT(SegmentationError(1.0), 4.5e-4);
}

TEST(BesselHorn, LossyGradedHornMatchesTheFinelySegmentedReference)
{
    const auto network =
        MakeNetwork({Horn(0.5, 0.006, 0.060, 0.7), End(TerminationKind::Reflecting)});
    // acoustics.md §4.3
    EXPECT_LT(RelativeError(Impedance(network, 500), {1.78846e5, 2.62060e6}), 3e-4);
    EXPECT_LT(RelativeError(Impedance(network, 1000), {6.3776e5, -5.7265e6}), 3e-4);
}

// The lossy horn's impedance by an independent way: a staircase of cylinders at the radius of
// each step's middle, which converges as 1/N², extrapolated from N and 2N steps (Richardson).
std::complex<double> StaircaseImpedance(double length, double r1, double r2, double flare,
                                        double frequency)
{
    // r(x) = b·(x0 − x)^−ε through r1 at 0 and r2 at the length (acoustics.md §4.1)
    const double x0 = length / (1 - std::pow(r1 / r2, 1 / flare));
    const double b = r1 * std::pow(x0, flare);
    const auto stairs = [&](int n) {
        engine::Network network = MakeNetwork({});
        for (int i = 0; i < n; ++i)
            network.chains[0].items.push_back(
                {false, Cylinder(length / n, b * std::pow(x0 - (i + 0.5) * length / n, -flare)), -1});
        network.chains[0].items.push_back({false, End(TerminationKind::Closed), -1});
        return Impedance(network, frequency);
    };
    return (4.0 * stairs(4000) - stairs(2000)) / 3.0;
}

TEST(BesselHorn, LossyPlaneWaveHornConvergesToTheStaircaseOfCylinders)
{
    // A wide bell: its grading into cones with frozen losses was 1e-3 off at 1500 Hz.
    for (const double f : {560.0, 1500.0}) {
        SCOPED_TRACE(f);
        const auto horn =
            MakeNetwork({Horn(0.4, 0.005, 0.1, 1.0), End(TerminationKind::Closed)});
        EXPECT_LT(RelativeError(Impedance(horn, f), StaircaseImpedance(0.4, 0.005, 0.1, 1.0, f)),
                  1e-5);
    }
}

TEST(BesselHorn, NarrowingHornIsTheReversedFlaringHorn)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double rhoC = air.density * air.soundSpeed, k = 2 * Pi * 700 / air.soundSpeed;
    const auto flaring = acoustics::BesselHorn(0.006, 0.060, 0.5, 0.7).AnalyticTransfer(k, rhoC);
    const auto narrowing = acoustics::BesselHorn(0.060, 0.006, 0.5, 0.7).AnalyticTransfer(k, rhoC);
    const std::complex<double> load(3e5, 1e5);
    EXPECT_LT(RelativeError(Map(narrowing, load), Map(flaring.Reversed(), load)), 1e-13);
    // The losses path, graded from the singular point too, gives the same lossless limit.
    const auto lossless =
        MakeNetwork({Horn(0.5, 0.060, 0.006, 0.7), End(TerminationKind::Reflecting)}, false);
    EXPECT_LT(RelativeError(Impedance(lossless, 700), Map(narrowing, 0.0)), 1e-12);
}

// Radii a hair apart put the singular point out of reach: the horn is the cone between them.
// Its Bessel functions at such arguments kept no phase and gave noise, or NaN.
TEST(BesselHorn, HornWithNearlyEqualRadiiIsTheConeBetweenThem)
{
    const double r2 = 0.01 * (1 + 1e-12);
    for (bool losses : {false, true}) {
        const auto horn =
            MakeNetwork({Horn(0.3, 0.01, r2, 50), End(TerminationKind::Zorumski)}, losses);
        const auto cone =
            MakeNetwork({Cone(0.3, 0.01, r2), End(TerminationKind::Zorumski)}, losses);
        for (double f : {100.0, 700.0, 3000.0})
            EXPECT_LT(RelativeError(Impedance(horn, f), Impedance(cone, f)), 1e-9);
    }
}

} // namespace
} // namespace vum::test
