// Networks the solver refuses, each with a message naming the element or circuit.
#include "core/error.h"
#include "network_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vum::test {
namespace {

using ::testing::HasSubstr;

// Builds small networks with one fault each and checks that the solver refuses them with a helpful
// message. Refusal turns the outcome of constructing a Solver into text, either the error's
// message or "accepted", so that the tests can match on it. Frequencies are checked later than
// networks, so the last test calls InputImpedance on a valid solver instead.
std::string Refusal(const engine::Network& network)
{
    try {
        engine::Solver solver(network);
    } catch (const Error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(NetworkValidation, RefusesBadGeometryNamingTheElement)
{
    // The bend radius equals the tube radius, which is the limit case: it must be strictly larger.
    Element bend = Bent(Cylinder(0.1, 0.01, "Crook"), 0.01);
    Element flat = Horn(0.2, 0.01, 0.03, 0);
    flat.name = "Bell";
    struct Case
    {
        Element element;
        const char* name;
        const char* reason;
    };
    // The Knee's bend radius of 0.015 lies between its end radii 0.01 and 0.02, so comparing it
    // with the narrow end alone would let it through.
    const Case cases[] = {
        {Cylinder(0.1, 0, "Lead"), "\"Lead\"", "radius must be positive"},
        {Cylinder(0.1, -0.01, "Lead"), "\"Lead\"", "radius must be positive"},
        {Cone(0.1, 0.01, 0, "Taper"), "\"Taper\"", "r2 must be positive"},
        {Cylinder(-0.1, 0.01, "Back"), "\"Back\"", "length must not be negative"},
        {bend, "\"Crook\"", "bend radius must be larger than the tube radius"},
        {Bent(Cone(0.1, 0.01, 0.02, "Knee"), 0.015), "\"Knee\"", "bend radius"},
        {flat, "\"Bell\"", "flare must be positive"},
    };
    for (const Case& c : cases) {
        const std::string message = Refusal(MakeNetwork({c.element}));
        EXPECT_THAT(message, HasSubstr(c.name));
        EXPECT_THAT(message, HasSubstr(c.reason));
    }
}

TEST(NetworkValidation, RefusesMisplacedTerminations)
{
    EXPECT_THAT(Refusal(MakeNetwork(
                    {Cylinder(0.1, 0.01), End(TerminationKind::Closed), Cylinder(0.1, 0.01)})),
                HasSubstr("\"End\" in circuit \"Main\" is followed by further elements"));
    EXPECT_THAT(Refusal(MakeNetwork({End(TerminationKind::Closed)})),
                HasSubstr("\"End\" in circuit \"Main\" has no element before it"));
}

TEST(NetworkValidation, RefusesEmptyAndCyclicCircuits)
{
    engine::Network empty = MakeNetwork({Cylinder(0.1, 0.01)});
    empty.chains.push_back(MakeChain("Hole", {}));
    engine::Item branch;
    branch.isBranch = true;
    // An index into chains: MakeNetwork's main chain is 0 and the "Hole" just added is 1.
    branch.branch = 1;
    empty.chains[0].items.push_back(branch);
    EXPECT_THAT(Refusal(empty), HasSubstr("branch circuit \"Hole\" has no elements"));

    EXPECT_THAT(Refusal(MakeNetwork({})), HasSubstr("circuit \"Main\" has no elements"));

    engine::Network loop = MakeNetwork({Cylinder(0.1, 0.01)});
    // The same item now points back at chain 0, so Main holds itself as a branch.
    branch.branch = 0;
    loop.chains[0].items.push_back(branch);
    EXPECT_THAT(Refusal(loop), HasSubstr("contains itself"));
}

TEST(NetworkValidation, AcceptsAChainWithoutTermination)
{
    EXPECT_EQ(Refusal(MakeNetwork({Cylinder(0.1, 0.01), Jump(0.01, 0.02)})), "accepted");
}

TEST(NetworkValidation, RefusesNegativeAndNonFiniteFrequencies)
{
    engine::Solver solver(MakeNetwork({Cylinder(0.1, 0.01)}));
    auto workspace = solver.MakeWorkspace();
    EXPECT_THROW(solver.InputImpedance(-1, *workspace), Error);
    // NaN compares false with everything, so a test for frequency < 0 alone would not catch it.
    EXPECT_THROW(solver.InputImpedance(std::nan(""), *workspace), Error);
}

} // namespace
} // namespace vum::test
