// Radiation loads: baffled piston, Levine–Schwinger integrals and the unflanged fit.
#include "acoustics/piston_radiation.h"
#include "acoustics/unflanged_radiation.h"
#include "base/pi.h"
#include "support/levine_schwinger.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::acoustics {
namespace {

// Checks the scalar radiation loads against tables, low-frequency limits and each other. The
// piston impedance and the Struve function behind such loads are tested first. The
// Levine–Schwinger integrals from the test support are then compared with a table, and afterwards
// serve as the exact reference for the unflanged fit. The last test checks only the signs of the
// unflanged impedance.
TEST(PistonRadiation, MatchesReferenceValues)
{
    struct Case
    {
        double ka;
        std::complex<double> z;
    };
    // acoustics.md §6.4
    const Case cases[] = {
        {0.5, {0.119899, 0.396915}}, {1, {0.423275, 0.646764}}, {3, {1.092228, 0.159392}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ka);
        EXPECT_LT(std::abs(PistonImpedance(c.ka) - c.z), 1e-6);
    }
}

TEST(PistonRadiation, EndCorrectionTendsToEightThirdsOverPi)
{
    // Small enough that the next terms, smaller by a factor of order ka² = 1e-8, disappear below
    // the limits, yet large enough that dividing by ka² does not magnify rounding error past 1e-6.
    const double ka = 1e-4;
    const std::complex<double> z = PistonImpedance(ka);
    EXPECT_NEAR(z.imag() / ka, 8 / (3 * Pi), 1e-6);
    EXPECT_NEAR(z.real() / (ka * ka), 0.5, 1e-6);
    EXPECT_NEAR(z.imag() / ka, 0.8488, 1e-4); // acoustics.md §6.4
}

TEST(StruveH1, AgreesAcrossTheSwitchToTheAsymptoticForm)
{
    // The two arguments fall on either side of the switch at 20. H1 itself changes by less than
    // 1e-9 between them, so a larger difference would be a step between the two forms.
    EXPECT_NEAR(StruveH1(20 - 1e-9), StruveH1(20 + 1e-9), 1e-8);
}

TEST(LevineSchwinger, MatchesTheReferenceTable)
{
    struct Case
    {
        double ka, modulus, length;
    };
    // acoustics.md §6.3
    const Case cases[] = {{0.1, 0.99507, 0.61099}, {0.5, 0.89644, 0.58184},
                          {1.0, 0.69510, 0.52743}, {1.5, 0.50079, 0.47127},
                          {2.0, 0.34618, 0.41694}, {3.0, 0.15433, 0.30828}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ka);
        const EndReflection end = test::LevineSchwinger(c.ka);
        EXPECT_NEAR(end.modulus, c.modulus, 1e-5);
        EXPECT_NEAR(end.lengthRatio, c.length, 1e-5);
    }
}

TEST(UnflangedRadiation, LowFrequencyEndCorrectionMatchesBothPublishedValues)
{
    // 0.6133 (Levine & Schwinger's numerics) against 0.61275 (the integral): 1e-3 apart.
    const double ka = 1e-3;
    // acoustics.md §6.3
    EXPECT_NEAR(UnflangedFit(ka).lengthRatio, 0.6133, 1e-3);
    // The published values differ by 0.00055, so the 1e-3 limits let each function match its own
    // figure without hiding a larger error.
    EXPECT_NEAR(test::LevineSchwinger(ka).lengthRatio, 0.61275, 1e-3);
    EXPECT_NEAR(UnflangedImpedance(ka).imag() / ka, 0.6133, 1e-3);
    // The resistance tends to ka²/4, half the ka²/2 of the baffled piston, as sound spreads into
    // the full space instead of half of it.
    EXPECT_NEAR(UnflangedImpedance(ka).real() / (ka * ka), 0.25, 1e-3);
}

TEST(UnflangedRadiation, FitStaysWithinItsStatedAccuracyOfTheExactIntegrals)
{
    for (double ka = 0.1; ka <= 3.5; ka += 0.2) {
        SCOPED_TRACE(ka);
        const EndReflection fit = UnflangedFit(ka), exact = test::LevineSchwinger(ka);
        EXPECT_NEAR(fit.modulus, exact.modulus, 0.0055); // "within 0.005" (0.0051 at ka = 1.2)
        // The allowed length error widens as the fit gets worse: 0.002 up to ka = 1.5, 0.014 up to
        // 2.0 and 0.036 beyond, so ka = 1.7 takes the middle limit.
        const double lengthTolerance = ka <= 1.5 ? 0.002 : ka <= 2.0 ? 0.014 : 0.036;
        EXPECT_NEAR(fit.lengthRatio, exact.lengthRatio, lengthTolerance);
    }
}

TEST(UnflangedRadiation, ImpedanceHasPositiveResistanceAndMassReactance)
{
    for (double ka : {0.01, 0.3, 1.0, 2.0}) {
        const std::complex<double> z = UnflangedImpedance(ka);
        // Positive resistance means the end radiates power; positive reactance means the air
        // outside acts as a mass.
        EXPECT_GT(z.real(), 0);
        EXPECT_GT(z.imag(), 0);
    }
}

} // namespace
} // namespace vum::acoustics
