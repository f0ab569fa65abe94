// Side branches joining in parallel, against closed-form lossless impedances.
#include "acoustics/air_properties.h"
#include "base/pi.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

const std::complex<double> J(0, 1);

struct Line
{
    double zc, k;
    // The impedance seen through a lossless line of this length. A load of 0, the ideal open end,
    // gives j·zc·tan(k·length). The load must be finite: an infinite one would give infinity over
    // infinity, so a closed end needs its own formula.
    std::complex<double> Map(std::complex<double> load, double length) const
    {
        const double t = std::tan(k * length);
        return zc * (load + J * zc * t) / (zc + J * load * t);
    }
};

Line LineOf(double radius, double frequency)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    return {air.density * air.soundSpeed / (Pi * radius * radius),
            2 * Pi * frequency / air.soundSpeed};
}

// The branch goes in front of the item now at this position, and later items move up by one. The
// index is that of the side chain in the network's chains. Call this after the push_back that adds
// the chain, since growing the vector can invalidate a reference to an older chain.
void AddBranch(engine::Chain& chain, int index, int position)
{
    engine::Item item;
    item.isBranch = true;
    item.branch = index;
    chain.items.insert(chain.items.begin() + position, item);
}

// Written as a product over a sum, so that a zero impedance on one side gives 0 rather than a
// division by zero; both must not be zero together.
std::complex<double> Parallel(std::complex<double> a, std::complex<double> b)
{
    return a * b / (a + b);
}

TEST(SideBranch, OpenStubJoinsInParallel)
{
    const double length = 0.4, a = 0.008, ab = 0.004;
    // The main bore is cut into two equal cylinders to make a joint at its middle, where position
    // 1 puts the stub.
    engine::Network n = MakeNetwork(
        {Cylinder(length / 2, a), Cylinder(length / 2, a), End(TerminationKind::Reflecting)},
        false);
    n.chains.push_back(
        MakeChain("Stub", {Cylinder(length / 2, ab), End(TerminationKind::Reflecting)}));
    AddBranch(n.chains[0], 1, 1);
    for (double f : {150.0, 333.0, 1234.0}) {
        SCOPED_TRACE(f);
        const Line main = LineOf(a, f), stub = LineOf(ab, f);
        const auto down = main.Map(0.0, length / 2);
        const auto expected = main.Map(Parallel(down, stub.Map(0.0, length / 2)), length / 2);
        EXPECT_LT(RelativeError(Impedance(n, f), expected), 1e-10);
    }
}

TEST(SideBranch, NestedBranchesAreComputedRecursively)
{
    const double length = 0.5, a = 0.01;
    engine::Network n = MakeNetwork({Cylinder(length, a), End(TerminationKind::Reflecting)}, false);
    n.chains.push_back(MakeChain(
        "B", {Cylinder(length / 2, a), Cylinder(length / 3, a), End(TerminationKind::Reflecting)}));
    n.chains.push_back(MakeChain("C", {Cylinder(length / 4, a), End(TerminationKind::Closed)}));
    // B sits at the very input, so the whole main bore is in parallel with it. C sits inside B,
    // between its two cylinders.
    AddBranch(n.chains[0], 1, 0);
    AddBranch(n.chains[1], 2, 1);
    for (double f : {90.0, 410.0}) {
        SCOPED_TRACE(f);
        const Line line = LineOf(a, f);
        // The limit of Line::Map for an infinite load.
        const auto closedStub = -J * line.zc / std::tan(line.k * length / 4);
        const auto b = line.Map(Parallel(line.Map(0.0, length / 3), closedStub), length / 2);
        EXPECT_LT(RelativeError(Impedance(n, f), Parallel(line.Map(0.0, length), b)), 1e-10);
    }
}

TEST(SideBranch, ClosedBranchOfZeroLengthChangesNothing)
{
    engine::Network n = MakeNetwork({Cylinder(0.3, 0.01), End(TerminationKind::Zorumski)});
    const auto plain = Impedance(n, 700);
    // With no length, the branch's input is the closed end itself: infinite impedance, no flow.
    // The junction has to take that without producing NaN, which would fail the comparison.
    n.chains.push_back(MakeChain("Blind", {Cylinder(0, 0.003), End(TerminationKind::Closed)}));
    AddBranch(n.chains[0], 1, 1);
    EXPECT_LT(RelativeError(Impedance(n, 700), plain), 1e-14);
}

} // namespace
} // namespace vum::test
