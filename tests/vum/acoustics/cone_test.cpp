// The truncated cone 5 → 20 mm, 50 cm: its matrix, peaks, frozen losses, reversal, limits.
#include "acoustics/air_properties.h"
#include "acoustics/cone_transfer.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"
#include "support/network_fixture.h"
#include "support/transfer_matrices.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

TEST(ConeTransfer, MatchesTheReferenceMatrixAt700Hz)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double k = 2 * Pi * 700 / air.soundSpeed;
    // All four entries carry the same factor, which cancels in an impedance but not here, where
    // the entries themselves are compared.
    acoustics::TransferMatrix t =
        ConeTransfer({0.005, 0.020, 0.5}, k, 1.0, air.density * air.soundSpeed);
    // Undo the overflow-safe scaling 2e^{−jkL} (k real here).
    const std::complex<double> scale = 2.0 * std::exp(std::complex<double>(0, -k * 0.5));
    t = {t.a / scale, t.b / scale, t.c / scale, t.d / scale};
    // acoustics.md §3.1
    EXPECT_NEAR(t.a.real(), 3.912355, 1e-6);
    EXPECT_NEAR(t.b.imag(), 1.613580e5, 0.1);
    EXPECT_NEAR(t.c.imag(), -1.666196e-7, 1e-12);
    EXPECT_NEAR(t.d.real(), 0.262472, 1e-6);
    // A reciprocal two-port has determinant 1, here 1.0269 − 0.0269. With the scaling left in, it
    // would be the square of the scale.
    EXPECT_NEAR(std::abs(t.a * t.d - t.b * t.c - 1.0), 0, 1e-12);
}

TEST(Cone, PeaksMatchTheReferenceSeries)
{
    struct Case
    {
        const char* name;
        double r1, r2;
        bool losses;
        std::vector<double> peaks;
    };
    // Both cases are the same cone, turned round: blown at the wide end, its first peak falls from
    // 268.33 to 92.30 Hz.
    const Case cases[] = {
        // acoustics.md §3.1
        {"diverging lossless", 0.005, 0.020, false, {268.33, 571.81, 896.51, 1229.94}},
        {"converging lossless", 0.020, 0.005, false, {92.30, 497.07, 847.68, 1194.00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Solver solver(
            MakeNetwork({Cone(0.5, c.r1, c.r2), End(TerminationKind::Reflecting)}, c.losses));
        // Each peak is sought within 5 Hz of its expected place, far less than the spacing of the
        // series, so a neighbour can't be taken for it.
        for (double expected : c.peaks)
            EXPECT_NEAR(PeakFrequency(solver, expected - 5, expected + 5), expected, 0.01);
    }
}

TEST(Cone, LosslessImpedanceMatchesTheReference)
{
    const auto network =
        MakeNetwork({Cone(0.5, 0.005, 0.020), End(TerminationKind::Reflecting)}, false);
    // acoustics.md §3.1
    EXPECT_LT(RelativeError(Impedance(network, 200), {0, 3.831037e6}), 2e-6);
    // The same cone as in the matrix test: into a zero load the impedance is b / d = 1.613580e5 /
    // 0.262472 = 6.1476e5, purely imaginary.
    EXPECT_LT(RelativeError(Impedance(network, 700), {0, 6.147618e5}), 2e-6);
}

// The reference values are for one frustum with losses frozen at r_eq = 10.8202 mm; the
// library subdivides (ratio ≤ 1.2), which moves them by the 0.3–1 % the subdivision corrects.
TEST(Cone, FrozenLossesOfOneFrustumMatchTheReference)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double rhoC = air.density * air.soundSpeed;
    // The log-mean radius is (r2 − r1) / ln(r2 / r1) = 0.015 / ln 4 = 0.0108202 m.
    const double req = acoustics::LogMeanRadius(0.005, 0.020);
    EXPECT_NEAR(req, 10.8202e-3, 1e-7); // acoustics.md §3.2
    auto single = [&](double f) {
        const auto line = acoustics::CylinderLine(air, req, 2 * Pi * f, true);
        // Dividing out the lossless impedance at req leaves a pure loss ratio, near 1.
        // ConeTransfer gets rhoC and the radii separately, so the area must not be counted twice.
        const std::complex<double> zeta = line.impedance * (Pi * req * req / rhoC);
        // Multiplying gamma by −j turns the propagation constant into a complex wavenumber; a
        // lossless gamma = jk gives back k.
        const auto t =
            ConeTransfer({0.005, 0.020, 0.5}, std::complex<double>(0, -1) * line.gamma, zeta, rhoC);
        return Map(t, 0.0);
    };
    // acoustics.md §3.2
    EXPECT_LT(RelativeError(single(200), {1.285155e5, 3.951188e6}), 2e-6);
    EXPECT_LT(RelativeError(single(700), {1.722591e5, 7.887962e5}), 2e-6);

    const auto network = MakeNetwork({Cone(0.5, 0.005, 0.020), End(TerminationKind::Reflecting)});
    for (double f : {200.0, 700.0}) {
        const double difference = RelativeError(Impedance(network, f), single(f));
        // The lower bound matters as much as the upper one: were the library to treat this cone as
        // one frustum, the two results would agree almost exactly and the test would fail.
        EXPECT_GT(difference, 1e-4);
        EXPECT_LT(difference, 1.5e-2);
    }
}

TEST(Cone, SubdivisionConvergesTowardsFinerFrustums)
{
    // Ten cones of ratio (4)^(1/10) against the automatic subdivision: ≤ 5e-4 apart.
    const double q = std::pow(4.0, 0.1);
    engine::Network fine;
    fine.chains.push_back(MakeChain("Fine", {}));
    double r = 0.005, x = 0;
    for (int i = 1; i <= 40; ++i) {
        // The radii grow by the constant ratio 4^(1/40), about 1.035, well under the library's
        // limit of 1.2. At i = 40 the power is q^10 = 4, which ends the cone at 0.020.
        const double next = 0.005 * std::pow(q, i / 4.0);
        // The place follows from the radius, so that the joints stay on the straight wall: i = 20
        // gives a radius of 0.010 and x = 0.1667 m, a third of the length rather than half.
        const double xNext = 0.5 * (next - 0.005) / 0.015;
        engine::Item item;
        item.element = Cone(xNext - x, r, next);
        fine.chains[0].items.push_back(item);
        // Each piece starts where the last one ended, so there is no step in the bore.
        r = next;
        x = xNext;
    }
    engine::Item end;
    end.element = End(TerminationKind::Reflecting);
    // The termination has to come after the 40 cones, as the last item of the chain.
    fine.chains[0].items.push_back(end);
    const auto automatic = MakeNetwork({Cone(0.5, 0.005, 0.020), End(TerminationKind::Reflecting)});
    for (double f : {200.0, 700.0, 1500.0})
        EXPECT_LT(RelativeError(Impedance(automatic, f), Impedance(fine, f)), 5e-4);
}

TEST(Cone, ReversedMatrixEqualsTheOppositeCone)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double rhoC = air.density * air.soundSpeed;
    // Complex values, as losses would give, so that the reversal is tested beyond the lossless
    // case.
    const std::complex<double> k(5.3, -0.02), zeta(1.01, -0.004);
    const auto forward = ConeTransfer({0.005, 0.020, 0.5}, k, zeta, rhoC).Reversed();
    const auto backward = ConeTransfer({0.020, 0.005, 0.5}, k, zeta, rhoC);
    const std::complex<double> load(2e5, -3e5);
    // The matrices are compared by what they do to a load, where a factor common to all four
    // entries cancels.
    EXPECT_LT(RelativeError(Map(forward, load), Map(backward, load)), 1e-13);
}

TEST(Cone, EqualRadiiReproduceTheCylinder)
{
    for (bool losses : {false, true}) {
        // The radii differ by 8e-12 m, which puts the tip of the cone 0.008 · 0.3 / 8e-12 = 3e8 m
        // away. Terms that depend on that distance must fade out without costing digits; the limit
        // of 1e-8 is ten times the relative difference of the radii.
        const auto cone = MakeNetwork(
            {Cone(0.3, 0.008, 0.008 * (1 + 1e-9)), End(TerminationKind::Reflecting)}, losses);
        const auto cylinder =
            MakeNetwork({Cylinder(0.3, 0.008), End(TerminationKind::Reflecting)}, losses);
        for (double f : {50.0, 613.0, 2000.0})
            EXPECT_LT(RelativeError(Impedance(cone, f), Impedance(cylinder, f)), 1e-8);
    }
}

} // namespace
} // namespace vum::test
