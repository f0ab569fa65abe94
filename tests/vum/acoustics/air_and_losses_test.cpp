// Air properties from temperature, the Zwikker–Kosten function and the line constants.
#include "acoustics/air_properties.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"
#include "support/zwikker_kosten_definition.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::acoustics {
namespace {

// Each tolerance is about one unit in the last digit of its reference value, such as 1e-10 for a
// viscosity of 1.81439e-5, so a change to a constant or a temperature coefficient shows up here
// first.
TEST(AirProperties, MatchTheTwentyDegreeValues)
{
    const AirProperties air = AirAt(20);
    // acoustics.md §1
    EXPECT_NEAR(air.density, 1.20391, 1e-5);
    EXPECT_NEAR(air.soundSpeed, 343.282, 1e-3);
    EXPECT_NEAR(air.viscosity, 1.81439e-5, 1e-10);
    EXPECT_NEAR(air.heatRatio, 1.40189, 1e-5);
    EXPECT_NEAR(air.prandtlRoot, 0.842152, 1e-6);
    EXPECT_NEAR(air.prandtlRoot * air.prandtlRoot, 0.709220, 1e-6);
    // Equals viscosity / (density · soundSpeed): 1.81439e-5 / (1.20391 · 343.282) = 4.39022e-8 m.
    EXPECT_NEAR(air.ViscousLength(), 4.39022e-8, 1e-13);
}

TEST(AirProperties, ReturnTheTableConstantsAtTheReferenceTemperature)
{
    // acoustics.md §1
    const AirProperties air = AirAt(26.85);
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so the temperature corrections must
    // vanish at 26.85 °C (300 K), not just be small.
    EXPECT_DOUBLE_EQ(air.density, 1.1769);
    EXPECT_DOUBLE_EQ(air.soundSpeed, 347.23);
    EXPECT_DOUBLE_EQ(air.viscosity, 1.846e-5);
    EXPECT_DOUBLE_EQ(air.heatRatio, 1.4017);
    EXPECT_DOUBLE_EQ(air.prandtlRoot, 0.8410);
}

TEST(ZwikkerKostenF, MatchesReferenceValuesOnBothSidesOfTheSeriesLimit)
{
    struct Case
    {
        double r;
        std::complex<double> f;
    };
    // acoustics.md §2.1
    const Case cases[] = {{1, {0.979767204824, -0.121523091336}},
                          {2, {0.773776969100, -0.344895509225}},
                          {10, {0.141625468348, -0.131248077776}},
                          {50, {0.0282857263428, -0.0278828579717}}};
    // The slow definition is checked against the reference first, because the sweep in the next
    // test takes it as the exact value. Three of the arguments lie below the change to the series
    // at r = 22, and 50 lies above it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // The reference values carry 12 decimals.
        EXPECT_LT(std::abs(test::ZwikkerKostenFByDefinition(c.r) - c.f), 1e-12);
        EXPECT_LT(std::abs(ZwikkerKostenF(c.r) - c.f), 1e-12);
    }
}

// The tabulated form against the definition, across every panel, the panel joints and the
// change to the 1/r series, and far out.
TEST(ZwikkerKostenF, FastFormAgreesWithTheDefinitionTo1e13)
{
    double worst = 0, where = 0;
    // The step is a ratio, so each decade from 1e-6 to 1e4 gets equally many points, about 32,900
    // in all. The error is relative because the function falls off as 1/r: near r = 1e4 its size
    // is about 2e-4, and an absolute error would hide lost digits.
    for (double r = 1e-6; r < 1e4; r *= 1.0007) {
        const std::complex<double> exact = test::ZwikkerKostenFByDefinition(r);
        const double error = std::abs(ZwikkerKostenF(r) - exact) / std::abs(exact);
        if (error > worst) {
            worst = error;
            where = r;
        }
    }
    // The geometric sweep can't reach r = 0 and isn't aimed at the whole numbers, so these are
    // evaluated exactly, both ends included.
    for (double r = 0; r <= 22; r += 1) // joints
        worst = std::max(worst, std::abs(ZwikkerKostenF(r) - test::ZwikkerKostenFByDefinition(r)));
    EXPECT_LT(worst, 1e-13) << "at r = " << where;
}

// The block form gives each lane what the single form gives, on both sides of r = 22.
TEST(CylinderLineRatios, BlockAgreesWithSingleValues)
{
    const AirProperties air = AirAt(20);
    numerics::Lanes stokes;
    // Lane 5 holds 20.8 and lane 6 holds 24.9, so with seven lanes or more a single block needs
    // both forms at once.
    for (int i = 0; i < numerics::LaneCount; ++i)
        stokes[i] = 0.3 + 4.1 * i;
    LineRatioLanes block;
    CylinderLineRatios(air, stokes, block);
    for (int i = 0; i < numerics::LaneCount; ++i) {
        SCOPED_TRACE(stokes[i]);
        const LineRatios single = CylinderLineRatios(air, stokes[i]);
        // The block keeps real and imaginary parts in separate arrays, so lane i has to be put
        // together again before it can be compared.
        const std::complex<double> sigma(block.sigma.re[i], block.sigma.im[i]);
        const std::complex<double> zeta(block.zeta.re[i], block.zeta.im[i]);
        const std::complex<double> inverse(block.inverseZeta.re[i], block.inverseZeta.im[i]);
        EXPECT_LT(std::abs(sigma - single.sigma), 1e-14 * std::abs(single.sigma));
        EXPECT_LT(std::abs(zeta - single.zeta), 1e-14 * std::abs(single.zeta));
        // The reciprocal is tested by multiplying back: the product must be 1, which makes this a
        // relative error like the two above.
        EXPECT_LT(std::abs(inverse * single.zeta - 1.0), 1e-14);
    }
}

TEST(ZwikkerKostenF, IsContinuousWhereTheAsymptoticFormTakesOver)
{
    // The two arguments differ by 1e-12 of their value, and so does a function that falls as 1/r.
    // The limit of 2e-12 leaves about as much again for a jump between the two forms.
    const std::complex<double> below = ZwikkerKostenF(22 * (1 - 1e-12));
    const std::complex<double> above = ZwikkerKostenF(22);
    EXPECT_LT(std::abs(below - above), 2e-12 * std::abs(above));
}

TEST(CylinderLine, MatchesZwikkerKostenAt440Hz)
{
    const AirProperties air = AirAt(20);
    const double a = 0.0075, omega = 2 * Pi * 440;
    // Dividing by k and z0 leaves the losses alone: without them gamma / k would be j and
    // impedance / z0 would be 1.
    const double k = omega / air.soundSpeed, z0 = air.density * air.soundSpeed / (Pi * a * a);
    const LineConstants line = CylinderLine(air, a, omega, true);
    // acoustics.md §2.2
    EXPECT_NEAR((line.gamma / k).real(), 0.010388, 1e-6);
    EXPECT_NEAR((line.gamma / k).imag(), 1.010282, 1e-6);
    EXPECT_NEAR((line.impedance / z0).real(), 1.003639, 1e-6);
    EXPECT_NEAR((line.impedance / z0).imag(), -0.003751, 1e-6);
}

TEST(CylinderLine, ShowsTheLowStokesNumberRegime)
{
    // a = 1 mm at 20 Hz (r_v = 2.888), where large-r approximations break down.
    const AirProperties air = AirAt(20);
    const double omega = 2 * Pi * 20, k = omega / air.soundSpeed;
    const std::complex<double> ratio = CylinderLine(air, 0.001, omega, true).gamma / k;
    // acoustics.md §2.2
    EXPECT_NEAR(ratio.real(), 0.548298, 1e-6);
    // The phase speed is soundSpeed / 1.343782, about 255 m/s instead of 343 m/s.
    EXPECT_NEAR(ratio.imag(), 1.343782, 1e-6);
}

TEST(CylinderLine, LosslessCharacteristicImpedanceOfOneCentimetreRadius)
{
    // Without losses the result is density · soundSpeed / (πa²) = 413.281 / 3.14159e-4, whatever
    // the frequency, and its imaginary part must be exactly zero.
    const LineConstants line = CylinderLine(AirAt(20), 0.01, 1000, false);
    EXPECT_NEAR(line.impedance.real(), 1.31551e6, 10); // acoustics.md §9.1
    EXPECT_EQ(line.impedance.imag(), 0);
}

} // namespace
} // namespace vum::acoustics
