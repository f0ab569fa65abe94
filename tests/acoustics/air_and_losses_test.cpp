// Air properties from temperature, the Zwikker–Kosten function and the line constants.
#include "acoustics/air_properties.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::acoustics {
namespace {

// Checks the air model and the viscothermal line model against fixed reference numbers, from the
// bottom up. AirAt supplies the properties, ZwikkerKostenF is tested by itself, and CylinderLine
// then combines both into a propagation constant and a characteristic impedance. A fault in the
// first two would therefore show in the lossy line tests as well.
TEST(AirProperties, MatchTheTwentyDegreeValues)
{
    const AirProperties air = AirAt(20);
    EXPECT_NEAR(air.density, 1.20391, 1e-5);
    EXPECT_NEAR(air.soundSpeed, 343.282, 1e-3);
    EXPECT_NEAR(air.viscosity, 1.81439e-5, 1e-10);
    EXPECT_NEAR(air.heatRatio, 1.40189, 1e-5);
    EXPECT_NEAR(air.prandtlRoot, 0.842152, 1e-6);
    EXPECT_NEAR(air.prandtlRoot * air.prandtlRoot, 0.709220, 1e-6);
    // Agrees with viscosity / (density * soundSpeed): 1.81439e-5 / (1.20391 * 343.282) is about
    // 4.3902e-8.
    EXPECT_NEAR(air.ViscousLength(), 4.39022e-8, 1e-13);
}

TEST(AirProperties, ReturnTheTableConstantsAtTheReferenceTemperature)
{
    // 26.85 degrees Celsius is 300 K.
    const AirProperties air = AirAt(26.85);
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
    const Case cases[] = {{1, {0.979767204824, -0.121523091336}},
                          {2, {0.773776969100, -0.344895509225}},
                          {10, {0.141625468348, -0.131248077776}},
                          {50, {0.0282857263428, -0.0278828579717}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // The reference values carry 12 decimals.
        EXPECT_LT(std::abs(ZwikkerKostenF(c.r) - c.f), 1e-12);
    }
}

TEST(ZwikkerKostenF, IsContinuousWhereTheAsymptoticFormTakesOver)
{
    // The arguments differ by one part in 1e12, so the function itself changes by about that much;
    // the bound of 2e-12 leaves little room for a jump between the two forms.
    const std::complex<double> below = ZwikkerKostenF(22 * (1 - 1e-12));
    const std::complex<double> above = ZwikkerKostenF(22);
    EXPECT_LT(std::abs(below - above), 2e-12 * std::abs(above));
}

TEST(CylinderLine, MatchesZwikkerKostenAt440Hz)
{
    const AirProperties air = AirAt(20);
    const double a = 0.0075, omega = 2 * Pi * 440;
    // The lossless wave number and characteristic impedance. Without losses gamma / k would be i
    // and impedance / z0 would be 1, so the differences below are the effect of the walls.
    const double k = omega / air.soundSpeed, z0 = air.density * air.soundSpeed / (Pi * a * a);
    const LineConstants line = CylinderLine(air, a, omega, true);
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
    EXPECT_NEAR(ratio.real(), 0.548298, 1e-6);
    // The phase velocity is the free one divided by this number, here about 74 % of it.
    EXPECT_NEAR(ratio.imag(), 1.343782, 1e-6);
}

TEST(CylinderLine, LosslessCharacteristicImpedanceOfOneCentimetreRadius)
{
    const LineConstants line = CylinderLine(AirAt(20), 0.01, 1000, false);
    // density * soundSpeed / (Pi * a * a) = 413.28 / 3.14159e-4; the angular frequency of 1000
    // does not enter.
    EXPECT_NEAR(line.impedance.real(), 1.31551e6, 10);
    EXPECT_EQ(line.impedance.imag(), 0);
}

} // namespace
} // namespace vum::acoustics
