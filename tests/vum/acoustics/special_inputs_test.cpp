// Exact limits at f = 0, zero and huge lengths, and the implicit radiating end.
#include "acoustics/air_properties.h"
#include "acoustics/cone_transfer.h"
#include "acoustics/piston_radiation.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

// Takes inputs where the ordinary wave formulas degenerate and compares the engine with the limit
// worked out by hand. Zero frequency must give pure viscous resistance, zero or infinity according
// to losses and end; zero lengths must vanish and huge ones hide the termination. The last test
// covers a chain that stops without a termination.
TEST(SpecialInputs, ZeroFrequencyGivesTheDirectCurrentLimits)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double length = 0.6, a = 0.0075;
    const double poiseuille = 8 * air.viscosity * length / (Pi * std::pow(a, 4));
    const auto open = MakeNetwork({Cylinder(length, a), End(TerminationKind::Reflecting)});
    EXPECT_LT(RelativeError(Impedance(open, 0), poiseuille), 1e-14);
    // Without losses nothing resists a steady flow, and the radiation load vanishes at zero
    // frequency too, so the result is exactly zero.
    EXPECT_EQ(Impedance(MakeNetwork({Cylinder(length, a)}, false), 0), std::complex<double>(0));
    const auto rigid =
        Impedance(MakeNetwork({Cylinder(length, a), End(TerminationKind::Closed)}), 0);
    // A rigid end lets no steady flow through, so the impedance is +∞. The imaginary part must be
    // a plain 0, since complex arithmetic on infinities easily leaves NaN there.
    EXPECT_TRUE(std::isinf(rigid.real()) && rigid.real() > 0);
    EXPECT_EQ(rigid.imag(), 0);
}

TEST(SpecialInputs, VeryLowFrequenciesApproachTheDirectCurrentLimit)
{
    for (const Element& e :
         {Cylinder(0.6, 0.0075), Cone(0.5, 0.005, 0.02), Horn(0.5, 0.006, 0.06, 0.7)}) {
        SCOPED_TRACE(e.name);
        const auto network = MakeNetwork({e, End(TerminationKind::Reflecting)});
        const auto dc = Impedance(network, 0);
        EXPECT_GT(dc.real(), 0);
        // The inertance term ωM is what separates them, of order 1e-5·R_DC at 1 µHz.
        EXPECT_LT(RelativeError(Impedance(network, 1e-6), dc), 1e-4);
    }
}

TEST(SpecialInputs, FrozenLossConeHasItsDirectCurrentResistance)
{
    // One frustum (ratio ≤ 1.2): 8ηL/(π·r1·r2·r_eq²). (The exact Poiseuille integral is 1.4 %
    // higher: r_eq is chosen for the boundary-layer regime, not for viscous flow.)
    const acoustics::AirProperties air = acoustics::AirAt(20);
    // The logarithmic mean (r2 − r1)/ln(r2/r1) is 0.002/ln 1.2 ≈ 10.97 mm here, between the two
    // end radii.
    const double r1 = 0.010, r2 = 0.012, length = 0.5, req = acoustics::LogMeanRadius(r1, r2);
    const double frozen = 8 * air.viscosity * length / (Pi * r1 * r2 * req * req);
    const auto z =
        Impedance(MakeNetwork({Cone(length, r1, r2), End(TerminationKind::Reflecting)}), 0);
    EXPECT_LT(RelativeError(z, frozen), 1e-14);
}

TEST(SpecialInputs, ZeroLengthElementsAreTransparent)
{
    const auto plain = MakeNetwork({Cylinder(0.3, 0.01), End(TerminationKind::Unflanged)});
    // The first element has no length but twice the radius, so it must not leave a bore jump
    // behind; the cone has no length and equal radii.
    const auto padded = MakeNetwork({Cylinder(0, 0.02), Cylinder(0.3, 0.01), Cone(0, 0.01, 0.01),
                                     End(TerminationKind::Unflanged)});
    // Exact equality, also at 0 Hz, means zero-length elements add no rounding error and no 0/0.
    for (double f : {0.0, 100.0, 2000.0})
        EXPECT_EQ(Impedance(padded, f), Impedance(plain, f));
}

TEST(SpecialInputs, HugeLengthGivesTheMatchedLine)
{
    const auto line = acoustics::CylinderLine(acoustics::AirAt(20), 0.01, 2 * Pi * 500, true);
    // Over 1e7 m even 0.01 neper per metre gives e^100000, beyond the range of double, so plain
    // cosh and sinh would overflow. The cone's radii differ by a relative 1e-12 to test its
    // formulas next to the cylinder limit.
    for (const Element& e : {Cylinder(1e7, 0.01), Cone(1e7, 0.01, 0.01 * (1 + 1e-12))}) {
        const auto z = Impedance(MakeNetwork({e, End(TerminationKind::Closed)}), 500);
        // The wave reflected from the closed end dies out on the way back, leaving the line's
        // characteristic impedance.
        EXPECT_LT(RelativeError(z, line.impedance), 1e-9);
    }
}

TEST(SpecialInputs, ChainWithoutTerminationRadiatesAsABaffledPistonAtItsLastRadius)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    // ka uses the 2 cm radius behind the jump, the last one in the chain, giving about 0.29.
    const double f = 800, a = 0.02, ka = 2 * Pi * f * a / air.soundSpeed;
    const auto z = Impedance(MakeNetwork({Cylinder(0.2, 0.01), Jump(0.01, a)}, false), f);
    const auto load =
        acoustics::PistonImpedance(ka) * (air.density * air.soundSpeed / (Pi * a * a));
    const auto explicitEnd =
        Impedance(MakeNetwork({Cylinder(0.2, 0.01), End(TerminationKind::Zorumski)}, false), f);
    EXPECT_NE(z, explicitEnd); // the piston sits at 2 cm, not at 1 cm
    // 1e-4 is the square of the pipe's 0.01 m radius. The impedance is that of the pipe before the
    // jump, while the load was scaled with the 2 cm area.
    const double zc = air.density * air.soundSpeed / (Pi * 1e-4),
                 t = std::tan(2 * Pi * f / air.soundSpeed * 0.2);
    const std::complex<double> j(0, 1);
    // The lossless line formula carries the load through 0.2 m of pipe. For plane waves the jump
    // itself changes nothing, so the load enters directly.
    EXPECT_LT(RelativeError(z, zc * (load + j * zc * t) / (zc + j * load * t)), 1e-12);
}

} // namespace
} // namespace vum::test
