// The multimodal method: modes, wavenumbers, mode matching, Zorumski's matrix, the Riccati
// integration, and whole networks against the convergence tables.
#include "acoustics/air_properties.h"
#include "acoustics/cone_transfer.h"
#include "acoustics/duct_modes.h"
#include "acoustics/modal_riccati.h"
#include "acoustics/modal_wavenumbers.h"
#include "acoustics/mode_matching.h"
#include "acoustics/piston_radiation.h"
#include "acoustics/zorumski_radiation.h"
#include "base/pi.h"
#include "engine/compiled_network.h"
#include "engine/multimodal_solver.h"
#include "engine/plane_wave_solver.h"
#include "support/network_fixture.h"
#include "support/transfer_matrices.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

using Complex = std::complex<double>;

// Checks the multimodal method from its parts up to whole networks. The first tests compare mode
// zeros, wavenumbers, matching matrices and radiation matrices with tables; FlangedEnd and
// StepMass then combine those parts into end corrections and a step's added mass. The later tests
// run networks through Modal or Impedance and compare them with the plane-wave result, a cone's
// exact transfer matrix or convergence tables. This air state serves the helpers and reference
// formulas, and the tabulated values depend on its temperature.
const acoustics::AirProperties Air = acoustics::AirAt(20);

// Allocates the matrix and scratch that Compute fills. The result is relative to ρc/(πa²); callers
// wanting a physical impedance multiply by that, as FlangedEnd does.
Eigen::MatrixXcd Zorumski(int modes, double ka)
{
    acoustics::DuctModes duct(modes);
    acoustics::ZorumskiRadiation radiation(duct);
    Eigen::MatrixXcd z(modes, modes);
    acoustics::ZorumskiRadiation::Scratch scratch(modes);
    radiation.Compute(ka, z, scratch);
    return z;
}

// Z_in of a lossless duct loaded with z at its output, through the Riccati integrator alone at
// the given tolerance, with one mode: R = (Z − Z_r)/(Z + Z_r) at either end.
Complex LoadedDuct(const acoustics::DuctProfile& duct, double omega, Complex z, double tolerance)
{
    const acoustics::DuctModes modes(1);
    const acoustics::ModalRiccati riccati(Air, modes, false);
    acoustics::RiccatiScratch scratch(1);
    // One vector serves both ends in turn: it holds Z_r(L) while the load becomes a reflection,
    // then is overwritten with Z_r(0) to turn the propagated reflection back into an impedance.
    // Swapping the two Reference calls would scale each end by the wrong value.
    Eigen::VectorXcd reference(1);
    riccati.Reference(duct, duct.length, omega, reference);
    scratch.reflection(0, 0) = (z - reference[0]) / (z + reference[0]);
    riccati.Propagate(duct, omega, scratch, tolerance);
    riccati.Reference(duct, 0, omega, reference);
    const Complex r = scratch.reflection(0, 0);
    // Inverse of R = (Z − Z_r)/(Z + Z_r). It divides by zero at R = 1, an infinite impedance,
    // which the piston loads used here do not produce.
    return reference[0] * (1.0 + r) / (1.0 - r);
}

TEST(DuctModes, ZerosAndNormalisationMatchTheTables)
{
    // The zeros are those of J1, with 0 standing for the plane mode, and j0 holds J0 at those
    // zeros.
    const acoustics::DuctModes duct(11);
    // acoustics.md §7.1
    const double zeros[] = {0,           3.831705970, 7.015586670, 10.17346814,
                            13.32369194, 16.47063005, 19.61585851, 22.76008438,
                            25.90367209, 29.04682853, 32.18967991};
    for (int n = 0; n < 11; ++n)
        EXPECT_NEAR(duct.zeros[n], zeros[n], 1e-8);
    // acoustics.md §7.1
    const double j0[] = {1, -0.4027594, 0.3001158, -0.2497049, 0.2183594, -0.1964654};
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(duct.j0[n], j0[n], 1e-7);
}

TEST(ModalWavenumbers, MatchTheLosslessAndLossyReferences)
{
    const acoustics::DuctModes duct(3);
    // At 5 kHz in a 1 cm duct only the plane mode propagates. Mode 1 has k² = 91.5165² −
    // (3.831706/0.01)² ≈ −138444, hence k ≈ −372.08j.
    const double omega = 2 * Pi * 5000, a = 0.01, z0 = Air.density * Air.soundSpeed / (Pi * a * a);
    Eigen::VectorXcd k(3), zc(3);
    acoustics::ModalWavenumbers(Air, duct, a, omega, false, 1, k, zc);
    // acoustics.md §7.2
    EXPECT_NEAR(k[0].real(), 91.5165, 1e-4);
    // The negative imaginary root is the one that decays along the duct. The opposite root would
    // have the same square but make the mode grow.
    EXPECT_NEAR(std::abs(k[1] - Complex(0, -372.0812)), 0, 1e-4);
    EXPECT_NEAR(std::abs(k[2] - Complex(0, -695.564)), 0, 1e-3);
    // Without losses Z_c/z0 equals k_0/k_n: 91.5165 / (−372.0812j) = 0.245958j.
    EXPECT_NEAR(std::abs(zc[1] / z0 - Complex(0, 0.245958)), 0, 1e-6);
    EXPECT_NEAR(std::abs(zc[2] / z0 - Complex(0, 0.131572)), 0, 1e-6);
    // Overwrites k and zc with the lossy values. The plane mode gains an attenuation of 0.2098 per
    // metre and about the same amount in its real part.
    acoustics::ModalWavenumbers(Air, duct, a, omega, true, 1, k, zc);
    // acoustics.md §7.3
    EXPECT_NEAR(std::abs(k[0] - Complex(91.7258, -0.2098)), 0, 1e-4);
    EXPECT_NEAR(std::abs(k[1] - Complex(-0.5588, -372.6408)), 0, 1e-4);
    EXPECT_NEAR(std::abs(k[2] - Complex(-1.0667, -696.6324)), 0, 1e-4);
}

TEST(ModeMatching, MatchesTheReferenceMatrix)
{
    // The second argument is the small radius over the large one. Rows belong to the small pipe's
    // modes and columns to the large pipe's, which is why the first expected column is 1, 0, 0: a
    // uniform pressure in the large pipe excites no higher mode in the small one.
    const Eigen::MatrixXd f = acoustics::ModeMatching(acoustics::DuctModes(3), 0.5);
    // acoustics.md §7.5
    const double expected[3][3] = {
        {1, -1.505194, 0.254780}, {0, 0.501731, -1.318678}, {0, 0.121296, -0.084927}};
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 3; ++n)
            EXPECT_NEAR(f(m, n), expected[m][n], 1e-6);
}

TEST(ZorumskiRadiation, MatchesTheReferenceMatrices)
{
    struct Case
    {
        double ka;
        // The table lists entries with m ≤ n; the symmetry check in the loop covers their mirror
        // images.
        int m, n;
        Complex z;
    };
    const Case cases[] = {
        // acoustics.md §6.5
        {1, 0, 0, {0.4232752, 0.6467637}},   {1, 0, 1, {-0.0196046, -0.1119346}},
        {1, 0, 2, {-0.0056230, -0.0399781}}, {1, 1, 1, {0.0011218, 0.2541053}},
        {1, 1, 2, {0.0003207, -0.0093884}},  {1, 2, 2, {0.0000917, 0.1381368}},
        {0.5, 0, 0, {0.1198988, 0.3969147}}, {0.5, 0, 1, {-0.0013682, -0.0482210}},
        {0.5, 1, 1, {0.0000189, 0.1220051}}, {3, 0, 0, {1.0922280, 0.1593918}},
        {3, 0, 1, {-0.4394147, -0.0304488}}, {3, 1, 1, {0.3672385, 1.0073030}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ka);
        const Eigen::MatrixXcd z = Zorumski(3, c.ka);
        EXPECT_LT(std::abs(z(c.m, c.n) - c.z), 1e-7);
        // Exact equality on purpose: the two halves must hold the same bits, not just close
        // values.
        EXPECT_EQ(z(c.m, c.n), z(c.n, c.m));
    }
}

TEST(ZorumskiRadiation, PlaneModeEqualsTheBaffledPiston)
{
    // The plane entry is the piston's own impedance and does not depend on how many higher modes
    // are kept.
    for (double ka : {0.05, 0.7, 2.2, 4.5})
        EXPECT_LT(std::abs(Zorumski(2, ka)(0, 0) - acoustics::PistonImpedance(ka)), 2e-9);
}

// ℓ/a and |R_00| of a semi-infinite duct ending in the baffle, higher modes free.
std::pair<double, double> FlangedEnd(int modes, double ka)
{
    // Chooses the frequency that gives the wanted ka, so the radius cancels out of the returned
    // ratios.
    const double a = 0.01, omega = ka * Air.soundSpeed / a;
    const double z0 = Air.density * Air.soundSpeed / (Pi * a * a);
    acoustics::DuctModes duct(modes);
    Eigen::VectorXcd k(modes), zc(modes);
    acoustics::ModalWavenumbers(Air, duct, a, omega, false, 1, k, zc);
    // Dividing column n by Z_c,n gives W = Z·Z_c⁻¹. Pressure (I + R)a and flow Z_c⁻¹(I − R)a then
    // lead to (W + I)·R = W − I, solved below without forming an inverse.
    const Eigen::MatrixXcd w = z0 * Zorumski(modes, ka) * zc.cwiseInverse().asDiagonal();
    const auto identity = Eigen::MatrixXcd::Identity(modes, modes);
    const Eigen::MatrixXcd r = (w + identity).partialPivLu().solve(w - identity);
    // The incident wave is the plane mode alone, so the first column of R describes the reflection
    // and its top entry the plane part.
    const Complex r00 = r(0, 0);
    // With R_00 = −|R|·exp(−2jkℓ), the phase of −R_00 over −2ka is ℓ/a: for ℓ/a = 0.84878 at ka =
    // 0.01 that phase is −0.0169756. Negating first keeps it near zero, away from the jump at ±π.
    // The modulus comes first in the pair, the length second.
    return {std::abs(r00), -std::arg(-r00) / (2 * ka)};
}

TEST(ZorumskiRadiation, FlangedEndCorrectionConvergesWithTheModeCount)
{
    // acoustics.md §6.5
    const std::pair<int, double> table[] = {{1, 0.84878}, {2, 0.83298},  {4, 0.82628},
                                            {8, 0.82352}, {16, 0.82239}, {32, 0.82194}};
    // One mode gives almost the piston value 8/(3π) = 0.84883; further modes let the flow adjust
    // at the opening and lower the correction.
    for (const auto& [modes, length] : table) {
        SCOPED_TRACE(modes);
        EXPECT_NEAR(FlangedEnd(modes, 0.01).second, length, 1e-5);
    }
    const auto [modulus, length] = FlangedEnd(24, 1);
    // acoustics.md §6.5
    EXPECT_NEAR(modulus, 0.55120, 1e-5);
    EXPECT_NEAR(length, 0.60527, 1e-5);
}

// Small pipe feeding a matched semi-infinite large pipe: Z_s = F·diag(Z_c,large)·Fᵀ.
double StepMass(double beta)
{
    // The step's mass comes from the evanescent modes, so the sum must reach far enough for the
    // 5e-4 limits of the test.
    constexpr int Modes = 64;
    // beta = 0.5 joins a 5 mm pipe to a 10 mm one. The frequency puts ka of the small pipe at
    // 0.01, low enough that just the plane mode propagates on both sides.
    const double as = 0.005, al = as / beta, omega = 0.01 * Air.soundSpeed / as;
    acoustics::DuctModes duct(Modes);
    Eigen::VectorXcd k(Modes), zl(Modes), zs(Modes);
    acoustics::ModalWavenumbers(Air, duct, al, omega, false, 1, k, zl);
    acoustics::ModalWavenumbers(Air, duct, as, omega, false, 1, k, zs);
    const Eigen::MatrixXcd f = acoustics::ModeMatching(duct, beta).cast<Complex>();
    const Eigen::MatrixXcd z = f * zl.asDiagonal() * f.transpose();
    const Eigen::MatrixXcd w = z * zs.cwiseInverse().asDiagonal();
    const auto identity = Eigen::MatrixXcd::Identity(Modes, Modes);
    const Complex r00 = (w + identity).partialPivLu().solve(w - identity)(0, 0);
    // Turns the plane reflection back into one load impedance. The higher modes in the small pipe
    // carry no incident wave, so their effect is already inside r00.
    const Complex load = zs[0] * (1.0 + r00) / (1.0 - r00);
    // The large pipe's plane impedance is real here, so the imaginary part is the step's
    // inertance. Dividing by ωρ/(πa_s²) makes it a length of small pipe, and by a_s a
    // dimensionless ratio.
    return load.imag() / (omega * Air.density / (Pi * as * as)) / as;
}

TEST(ModeMatching, StepMassMatchesKergomardGarcia)
{
    // acoustics.md §7.9
    EXPECT_NEAR(StepMass(0.5), 0.2977, 5e-4);
    // A smaller ratio means a stronger constriction and more mass: 0.5475 at 0.25 against 0.0981
    // at 0.75.
    EXPECT_NEAR(StepMass(0.25), 0.5475, 5e-4);
    EXPECT_NEAR(StepMass(0.75), 0.0981, 5e-4);
}

engine::Network ThreeCylinders(int modes)
{
    return MakeNetwork({Cylinder(0.3, 0.005), Cylinder(0.2, 0.010), Cylinder(0.1, 0.020),
                        End(TerminationKind::Zorumski)},
                       true, modes);
}

TEST(Multimodal, OneModeEqualsThePlaneWaveCalculation)
{
    for (double f : {100.0, 1000.0, 5000.0}) {
        SCOPED_TRACE(f);
        const Complex plane = Impedance(ThreeCylinders(1), f);
        // With one mode the matching matrix is the number 1, so steps pass the impedance unchanged
        // and both methods must agree almost to rounding error.
        EXPECT_LT(RelativeError(Modal(ThreeCylinders(1), f), plane), 6e-14);
        // The reference value exists for 1000 Hz alone. The comparison is exact because f comes
        // straight from the literal list.
        if (f == 1000) {
            EXPECT_LT(RelativeError(plane, {6.450696e5, -4.372902e6}), 2e-6); // acoustics.md §7.9
        }
    }
}

TEST(Multimodal, ExpansionAndContractionConvergeAsTheTables)
{
    struct Case
    {
        double a1, a2;
        bool losses;
        int modes;
        Complex z;
    };
    // Each row has its own truncated value, so the test pins the error at a given mode count and
    // not just the limit. In the expansion one mode gives a reactance of 1.51024e6, about 16 %
    // below the 1.79383e6 of 32 modes.
    const Case cases[] = {
        // acoustics.md §7.9
        {0.01, 0.02, false, 1, {4.48691e5, 1.51024e6}},
        {0.01, 0.02, false, 4, {4.92788e5, 1.78326e6}},
        {0.01, 0.02, false, 16, {4.91837e5, 1.79278e6}},
        {0.01, 0.02, false, 32, {4.91732e5, 1.79383e6}},
        {0.01, 0.02, true, 16, {5.82424e5, 1.81977e6}},
        {0.02, 0.01, false, 1, {1.09467e5, -1.10254e6}},
        {0.02, 0.01, false, 4, {8.30949e4, -1.04072e6}},
        {0.02, 0.01, false, 16, {8.24720e4, -1.03959e6}},
        {0.02, 0.01, false, 32, {8.24046e4, -1.03947e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a1 << " -> " << c.a2 << ", N = " << c.modes);
        const auto network =
            MakeNetwork({Cylinder(0.1, c.a1), Cylinder(0.1, c.a2), End(TerminationKind::Zorumski)},
                        c.losses, c.modes);
        EXPECT_LT(RelativeError(Modal(network, 2000), c.z), 1e-5);
    }
}

TEST(Multimodal, ExplicitBoreJumpEqualsTheImplicitOne)
{
    const auto implicit = MakeNetwork({Cylinder(0.1, 0.02), Cylinder(0.1, 0.01)}, true, 8);
    const auto explicitJump =
        MakeNetwork({Cylinder(0.1, 0.02), Jump(0.02, 0.01), Cylinder(0.1, 0.01)}, true, 8);
    // Bitwise equality: a radius change between neighbouring elements must lead to the same
    // computation as a written jump.
    EXPECT_EQ(Impedance(implicit, 1500), Impedance(explicitJump, 1500));
}

TEST(Multimodal, RiccatiReproducesTheConeWithOneMode)
{
    const acoustics::ConeGeometry geometry{0.01, 0.03, 0.2};
    const double rhoC = Air.density * Air.soundSpeed, f = 500, k = 2 * Pi * f / Air.soundSpeed;
    // The load of a piston at the wide end, scaled from the dimensionless value by ρc/(πr²). The
    // network below has no termination and must radiate in the same way, or the two results could
    // not agree.
    const Complex load = acoustics::PistonImpedance(k * 0.03) * (rhoC / (Pi * 0.03 * 0.03));
    const Complex exact = Map(ConeTransfer(geometry, k, 1.0, rhoC), load);
    const auto network = MakeNetwork({Cone(0.2, 0.01, 0.03)}, false, 1);
    EXPECT_LT(RelativeError(Modal(network, f), exact), 1e-6);
    // The error follows the tolerance of the step control.
    const acoustics::DuctProfile duct{0.01, 0.03, 0.2, 0, nullptr};
    const double loose = RelativeError(LoadedDuct(duct, 2 * Pi * f, load, 1e-4), exact);
    const double tight = RelativeError(LoadedDuct(duct, 2 * Pi * f, load, 1e-8), exact);
    // Guards against a step control that ignores its tolerance: going from 1e-4 to 1e-8 must cut
    // the error more than tenfold.
    EXPECT_GT(loose, 10 * tight);
    EXPECT_LT(RelativeError(LoadedDuct(duct, 2 * Pi * f, load, 1e-11), exact), 1e-9);
}

TEST(Multimodal, RiccatiConeWithFourModesMatchesTheReference)
{
    const auto four = MakeNetwork({Cone(0.2, 0.01, 0.03)}, false, 4);
    // acoustics.md §7.7
    EXPECT_LT(RelativeError(Impedance(four, 3000), {1.21730e6, -5.89761e5}), 5e-6);
    const auto one = MakeNetwork({Cone(0.2, 0.01, 0.03)}, false, 1);
    // acoustics.md §7.7
    EXPECT_LT(RelativeError(Modal(one, 3000), {1.166470e6, -5.561579e5}), 1e-6);
}

TEST(Multimodal, BranchesWithOneModeEqualThePlaneWaveCalculation)
{
    engine::Network n = MakeNetwork({Cylinder(0.2, 0.008), Cone(0.2, 0.008, 0.012),
                                     Cylinder(0.1, 0.02), End(TerminationKind::Unflanged)},
                                    true, 1);
    n.chains.push_back(MakeChain("Hole", {Cylinder(0.01, 0.003), End(TerminationKind::Zorumski)}));
    engine::Item branch;
    branch.isBranch = true;
    // Index into n.chains: the main chain is 0 and the hole pushed above is 1.
    branch.branch = 1;
    n.chains[0].items.insert(n.chains[0].items.begin() + 1, branch);
    // Position 3 counts the branch just inserted: cylinder, branch, cone, then this one before the
    // wide cylinder. Both items refer to the same hole chain. Swapping the two insertions would
    // put the second branch elsewhere.
    n.chains[0].items.insert(n.chains[0].items.begin() + 3, branch);
    for (double f : {200.0, 900.0}) {
        // Cones differ (Riccati with local losses against frozen losses), so compare lossless.
        n.settings.losses = false;
        EXPECT_LT(RelativeError(Modal(n, f), Impedance(n, f)), 1e-7);
    }
}

TEST(Multimodal, ManyModesStayFiniteOnALongLossyHorn)
{
    // Sixteen modes over half a metre of 6 mm pipe: mode 10 alone decays by 32.19/0.006 × 0.5 ≈
    // 2680 nepers. A growing exponential of that size exceeds the range of double, near e^709, so
    // the method must not form one.
    const auto network = MakeNetwork({Cylinder(0.5, 0.006), Horn(0.4, 0.006, 0.06, 0.7)}, true, 16);
    engine::Solver solver(network);
    // One workspace is reused across the frequencies, so each result must come out right after an
    // earlier calculation has used the same storage.
    auto workspace = solver.MakeWorkspace();
    for (double f : {20.0, 500.0, 1500.0, 3000.0}) {
        const Complex z = solver.InputImpedance(f, *workspace);
        EXPECT_TRUE(std::isfinite(z.real()) && std::isfinite(z.imag()));
        // A passive bore absorbs power, so its input resistance must be positive.
        EXPECT_GT(z.real(), 0);
    }
}

} // namespace
} // namespace vum::test
