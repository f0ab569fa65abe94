// The tone hole in a bore, through the engine: the published differences from a plain side
// branch, the limits it tends to, and the same result from both wave types.
#include "base/error.h"
#include "support/network_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vum::test {
namespace {

// acoustics.md §8.3's tube: 60 cm × 0.75 cm, lossy, unflanged end; the hole b = 0.4 cm,
// t = 0.5 cm, 45 cm from the input.
constexpr double Bore = 0.0075, HoleRadius = 0.004, Chimney = 0.005;

engine::Network TubeWithHole(bool open, int modes = 1)
{
    return MakeNetwork({Cylinder(0.45, Bore), ToneHole(HoleRadius, Chimney, open),
                        Cylinder(0.15, Bore, "Foot"), End(TerminationKind::Unflanged)},
                       true, modes);
}

// The same hole as the plain side branch of acoustics.md §8.1: its chimney as a short tube,
// joined in parallel without junction corrections.
engine::Network TubeWithSideBranch(bool open)
{
    engine::Network network = MakeNetwork(
        {Cylinder(0.45, Bore), Cylinder(0.15, Bore, "Foot"), End(TerminationKind::Unflanged)});
    network.chains.push_back(MakeChain(
        "Chimney", {Cylinder(Chimney, HoleRadius),
                    End(open ? TerminationKind::Unflanged : TerminationKind::Closed)}));
    engine::Item branch;
    branch.isBranch = true;
    branch.branch = 1;
    network.chains[0].items.insert(network.chains[0].items.begin() + 1, branch);
    return network;
}

// The first three |Z| peaks, each searched near the quarter-wave resonances of the tube.
std::vector<double> Peaks(const engine::Network& network, const std::vector<double>& near)
{
    const engine::Solver solver(network);
    std::vector<double> peaks;
    for (const double f : near)
        peaks.push_back(PeakFrequency(solver, f * 0.9, f * 1.1));
    return peaks;
}

double Cents(double f, double reference)
{
    return 1200 * std::log2(f / reference);
}

TEST(ToneHoleInABore, APlainSideBranchSoundsAsSharpAsPublished)
{
    // acoustics.md §8.3: the side branch is 22, 27 and 48 cents sharp of the tone hole on the
    // first three peaks.
    const std::vector<double> near = {176, 528, 837};
    const std::vector<double> hole = Peaks(TubeWithHole(true), near);
    const std::vector<double> branch = Peaks(TubeWithSideBranch(true), near);
    const double published[] = {22, 27, 48};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_NEAR(Cents(branch[n], hole[n]), published[n], 1.5);
    }
}

TEST(ToneHoleInABore, AClosedHoleFlattensTheTubeByAFewCents)
{
    // acoustics.md §8.3: closed holes −1 to −4 cents.
    const std::vector<double> near = {139, 421, 704};
    const std::vector<double> plain = Peaks(
        MakeNetwork({Cylinder(0.6, Bore), End(TerminationKind::Unflanged)}), near);
    const std::vector<double> closed = Peaks(TubeWithHole(false), near);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_LT(Cents(closed[n], plain[n]), 1);
        EXPECT_GT(Cents(closed[n], plain[n]), -5);
    }
}

TEST(ToneHoleInABore, AnOpenHoleAsWideAsTheBoreNearlyCutsTheTubeThere)
{
    // The first resonance of the tube then lies near that of its part above the hole.
    const std::vector<double> near = {139};
    const double whole = Peaks(MakeNetwork({Cylinder(0.6, Bore), End(TerminationKind::Unflanged)}),
                               near)[0];
    const engine::Solver cut(MakeNetwork({Cylinder(0.3, Bore), End(TerminationKind::Unflanged)}));
    const double upper = PeakFrequency(cut, 200, 320);
    const engine::Solver holed(
        MakeNetwork({Cylinder(0.3, Bore), ToneHole(Bore, Chimney, true), Cylinder(0.3, Bore, "Foot"),
                     End(TerminationKind::Unflanged)}));
    const double f = PeakFrequency(holed, 180, 320);
    EXPECT_GT(f, (whole + upper) / 2);
    EXPECT_LT(f, upper);
}

TEST(ToneHoleInABore, AVanishingHoleLeavesTheTubeAsItWas)
{
    const engine::Network plain =
        MakeNetwork({Cylinder(0.6, Bore), End(TerminationKind::Unflanged)});
    for (const bool open : {true, false}) {
        const engine::Network holed =
            MakeNetwork({Cylinder(0.45, Bore), ToneHole(1e-5, Chimney, open),
                         Cylinder(0.15, Bore, "Foot"), End(TerminationKind::Unflanged)});
        for (const double f : {100.0, 400.0, 1200.0})
            EXPECT_LT(RelativeError(Impedance(holed, f), Impedance(plain, f)), 1e-3) << f;
    }
}

TEST(ToneHoleInABore, BothWaveTypesGiveTheSameTubeWithHoles)
{
    // In a cylinder the hole and the unflanged end act on the plane mode alone: higher modes
    // are never excited, and the multimodal method must give the plane-wave impedance.
    for (const bool open : {true, false})
        for (const double f : {150.0, 550.0, 1300.0})
            EXPECT_LT(RelativeError(Modal(TubeWithHole(open, 4), f), Impedance(TubeWithHole(open), f)),
                      1e-6)
                << (open ? "open " : "closed ") << f;
}

TEST(ToneHoleInABore, AtZeroHertzAnOpenHoleVentsTheBore)
{
    // Only the Poiseuille resistances remain: the input's, and the vented hole's in parallel
    // with the foot.
    const std::complex<double> open = Impedance(TubeWithHole(true), 0);
    const std::complex<double> closed = Impedance(TubeWithHole(false), 0);
    EXPECT_GT(open.real(), 0);
    EXPECT_LT(open.real(), closed.real());
    EXPECT_EQ(open.imag(), 0);
}

TEST(ToneHoleInABore, AHoleNeedsABoreAtLeastAsWideBeforeIt)
{
    const struct
    {
        engine::Network network;
        const char* reason;
    } cases[] = {
        {MakeNetwork({ToneHole(HoleRadius, Chimney, true), Cylinder(0.3, Bore)}),
         "has none before it"},
        {MakeNetwork({Cylinder(0.3, 0.003), ToneHole(HoleRadius, Chimney, true),
                      Cylinder(0.3, 0.003, "Foot")}),
         "exceeds the bore's radius at its place (0.3 cm)"},
        {MakeNetwork({Cylinder(0.3, Bore), ToneHole(HoleRadius, -0.001, true)}),
         "the height must lie between"},
    };
    for (const auto& c : cases) {
        try {
            engine::CompileNetwork(c.network);
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("\"Hole\""), std::string::npos);
        }
    }
}

} // namespace
} // namespace vum::test
