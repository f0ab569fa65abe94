// Toroidal bends: the inertance factor and a bent cylinder against the straight one.
#include "acoustics/bend.h"
#include "acoustics/cone_transfer.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

TEST(BendFactor, MatchesTheTabulatedValues)
{
    // acoustics.md §5.1
    EXPECT_NEAR(acoustics::BendFactor(0.1, 1), 0.997494, 1e-6);
    EXPECT_NEAR(acoustics::BendFactor(0.2, 1), 0.989898, 1e-6);
    EXPECT_NEAR(acoustics::BendFactor(0.5, 1), 0.933013, 1e-6);
    EXPECT_NEAR(acoustics::BendFactor(1, 6), 0.993007, 1e-6);
}

TEST(BentCylinder, ShiftsTheImpedanceAsTheReference)
{
    const Element straight = Cylinder(0.20, 0.005);
    const auto plain = MakeNetwork({straight, End(TerminationKind::Reflecting)});
    const auto bent = MakeNetwork({Bent(straight, 0.03), End(TerminationKind::Reflecting)});
    // acoustics.md §5.1
    EXPECT_LT(RelativeError(Impedance(plain, 500), {1.675300e6, -1.783277e7}), 2e-6);
    EXPECT_LT(RelativeError(Impedance(bent, 500), {1.740809e6, -1.820085e7}), 2e-6);
}

TEST(BentCone, WithAHugeBendRadiusIsTheStraightCone)
{
    const Element cone = Cone(0.3, 0.006, 0.015);
    const auto plain = MakeNetwork({cone, End(TerminationKind::Zorumski)});
    const auto bent = MakeNetwork({Bent(cone, 1e6), End(TerminationKind::Zorumski)});
    for (double f : {100.0, 900.0})
        EXPECT_LT(RelativeError(Impedance(bent, f), Impedance(plain, f)), 1e-12);
}

TEST(BentTubes, RaiseTheOpenPipeResonancesByOneOverRootM)
{
    // Without losses a bend scales k by √m, so every peak moves up by exactly 1/√m (a cone of
    // ratio ≤ 1.2 is one frustum, with m taken at its log-mean radius).
    struct Case
    {
        Element element;
        double lossRadius;
    };
    const Case cases[] = {{Cylinder(0.3, 0.01), 0.01},
                          {Cone(0.3, 0.010, 0.012), acoustics::LogMeanRadius(0.010, 0.012)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element.name);
        engine::Solver plain(MakeNetwork({c.element, End(TerminationKind::Reflecting)}, false));
        engine::Solver bent(
            MakeNetwork({Bent(c.element, 0.03), End(TerminationKind::Reflecting)}, false));
        const double f0 = PeakFrequency(plain, 200, 700), f1 = PeakFrequency(bent, 200, 700);
        EXPECT_NEAR(f1 / f0, 1 / std::sqrt(acoustics::BendFactor(c.lossRadius, 0.03)), 1e-6);
    }
}

} // namespace
} // namespace vum::test
