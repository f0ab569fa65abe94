// Networks the solver refuses, each with a message naming the element or circuit.
#include "base/error.h"
#include "support/network_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vum::test {
namespace {

using ::testing::HasSubstr;

// Refusal turns the outcome of building a Solver into text: the message of the Error thrown by the
// constructor, or "accepted". The tests match that text against the expected element or circuit
// name and reason, and often pair a refused network with a close variant that must be accepted. An
// exception of another type is not caught here and fails the test. Frequencies are given to
// InputImpedance after construction, so the last test checks them there instead.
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
    // The bend radius equals the tube radius, 0.01, so this case pins the limit itself: equal is
    // already refused.
    Element bend = Bent(Cylinder(0.1, 0.01, "Crook"), 0.01);
    Element flat = Horn(0.2, 0.01, 0.03, 0);
    flat.name = "Bell";
    struct Case
    {
        Element element;
        const char* name;
        const char* reason;
    };
    // Dimensions are given in metres while the messages speak of centimetres: a length of 1001 is
    // 100100 cm, just over the 100000 cm limit, and a radius of 1e3 is 100000 cm, over 10000 cm.
    // The "Knee" cone has a bend radius of 0.015 between its end radii 0.01 and 0.02, so the wider
    // end must be the one that counts.
    const Case cases[] = {
        {Cylinder(0.1, 0, "Lead"), "\"Lead\"", "radius must be positive"},
        {Cylinder(0.1, -0.01, "Lead"), "\"Lead\"", "radius must be positive"},
        {Cone(0.1, 0.01, 0, "Taper"), "\"Taper\"", "r2 must be positive"},
        {Cylinder(-0.1, 0.01, "Back"), "\"Back\"", "length must not be negative"},
        {bend, "\"Crook\"", "bend radius must be larger than the tube radius"},
        {Bent(Cone(0.1, 0.01, 0.02, "Knee"), 0.015), "\"Knee\"", "bend radius"},
        {flat, "\"Bell\"", "flare must be positive"},
        // Beyond these the cone subdivision overflowed and the horn grading never ended.
        {Cylinder(0.1, 1e-9, "Hair"), "\"Hair\"", "radius must lie between 0.0001 cm and 10000 cm"},
        {Cone(0.1, 1e-300, 1e300, "Wild"), "\"Wild\"", "r1 must lie between"},
        {Cone(0.1, 0.01, 1e3, "Wild"), "\"Wild\"", "r2 must lie between"},
        {Horn(1e300, 0.01, 0.03, 0.7), "\"Horn\"", "length must not exceed 100000 cm"},
        {Horn(1001, 0.01, 0.03, 0.7), "\"Horn\"", "length must not exceed 100000 cm"},
        {Horn(0.2, 0.01, 0.03, 1e56), "\"Horn\"", "flare must lie between 0.01 and 100"},
        {Horn(0.2, 0.01, 0.03, 0.001), "\"Horn\"", "flare must lie between 0.01 and 100"},
        // (1/5.5)^(1/0.02) = 1e-37: the singular point was the wide end, 0 beyond it.
        {Horn(0.01, 0.01, 0.055, 0.02), "\"Horn\"",
         "flare is too small for the ratio of its radii"},
        {Horn(0.01, 0.055, 0.01, 0.02), "\"Horn\"",
         "flare is too small for the ratio of its radii"},
    };
    for (const Case& c : cases) {
        // The element stands alone in the main circuit, so the refusal can come from nothing else;
        // name and reason are checked separately, which leaves the wording between them free.
        const std::string message = Refusal(MakeNetwork({c.element}));
        EXPECT_THAT(message, HasSubstr(c.name));
        EXPECT_THAT(message, HasSubstr(c.reason));
    }
}

// More than one mode drives the input with a uniform flow over the whole input plane; a
// narrowing right there would have to pass it through its wall, so the impedance is infinite and
// its computation was noise (negative resistances).
TEST(NetworkValidation, RefusesANarrowingAtTheInputWithMoreThanOneMode)
{
    const auto narrowingFirst = [](int modes) {
        return MakeNetwork({Jump(0.03, 0.0075), Cylinder(0.25, 0.0075)}, true, modes);
    };
    // The same bore is refused with two modes and accepted with one.
    EXPECT_THAT(Refusal(narrowingFirst(2)),
                HasSubstr("\"Jump\": a narrowing at the input of circuit \"Main\""));
    EXPECT_EQ(Refusal(narrowingFirst(1)), "accepted");
    // A 1 cm cylinder ahead of the same narrowing is enough: the restriction concerns the input
    // plane, not narrowings in general. The widening jump below may stand at the input even with
    // two modes.
    EXPECT_EQ(Refusal(MakeNetwork({Cylinder(0.01, 0.03), Jump(0.03, 0.0075), Cylinder(0.25, 0.0075)},
                                  true, 2)),
              "accepted");
    EXPECT_EQ(Refusal(MakeNetwork({Jump(0.0075, 0.03), Cylinder(0.25, 0.03)}, true, 2)), "accepted");
}

// Graded into steps along the length, a long cone would take unbounded time per frequency.
TEST(NetworkValidation, RefusesAVeryLongConeWithMoreThanOneMode)
{
    // 1001 m is 100100 cm, just past the limit. The same cone passes with one mode, and a cylinder
    // of 1e7 m passes with two, so the limit depends on both the mode count and the kind of
    // element.
    EXPECT_THAT(Refusal(MakeNetwork({Cone(1001, 0.01, 0.02, "Taper")}, true, 2)),
                HasSubstr("\"Taper\": the length must not exceed 100000 cm with more than one mode"));
    EXPECT_EQ(Refusal(MakeNetwork({Cone(1001, 0.01, 0.02, "Taper")}, true, 1)), "accepted");
    EXPECT_EQ(Refusal(MakeNetwork({Cylinder(1e7, 0.01)}, true, 2)), "accepted");
}

TEST(NetworkValidation, RefusesMisplacedTerminations)
{
    EXPECT_THAT(Refusal(MakeNetwork(
                    {Cylinder(0.1, 0.01), End(TerminationKind::Closed), Cylinder(0.1, 0.01)})),
                HasSubstr("\"End\" in circuit \"Main\" is followed by further elements"));
    // Here the termination is the first and last element, so nothing follows it and the other
    // rule, that something must come before it, is what refuses it.
    EXPECT_THAT(Refusal(MakeNetwork({End(TerminationKind::Closed)})),
                HasSubstr("\"End\" in circuit \"Main\" has no element before it"));
}

TEST(NetworkValidation, RefusesEmptyAndCyclicCircuits)
{
    engine::Network empty = MakeNetwork({Cylinder(0.1, 0.01)});
    empty.chains.push_back(MakeChain("Hole", {}));
    engine::Item branch;
    branch.isBranch = true;
    branch.branch = 1;
    // The branch item links chain 1 into the main circuit, so the empty "Hole" is reached as a
    // branch and reported as one; the main circuit itself has an element and is valid.
    empty.chains[0].items.push_back(branch);
    EXPECT_THAT(Refusal(empty), HasSubstr("branch circuit \"Hole\" has no elements"));

    EXPECT_THAT(Refusal(MakeNetwork({})), HasSubstr("circuit \"Main\" has no elements"));

    engine::Network loop = MakeNetwork({Cylinder(0.1, 0.01)});
    // Branch 0 is the main chain itself, the shortest possible cycle; following it without a check
    // would never end.
    branch.branch = 0;
    loop.chains[0].items.push_back(branch);
    EXPECT_THAT(Refusal(loop), HasSubstr("contains itself"));
}

TEST(NetworkValidation, AcceptsAChainWithoutTermination)
{
    // The chain ends in a bare jump with no End element, which must still be accepted.
    EXPECT_EQ(Refusal(MakeNetwork({Cylinder(0.1, 0.01), Jump(0.01, 0.02)})), "accepted");
}

TEST(NetworkValidation, RefusesNegativeAndNonFiniteFrequencies)
{
    engine::Solver solver(MakeNetwork({Cylinder(0.1, 0.01)}));
    auto workspace = solver.MakeWorkspace();
    EXPECT_THROW(solver.InputImpedance(-1, *workspace), Error);
    // NaN compares false with everything, so a plain test for f < 0 would let it through; it needs
    // its own case.
    EXPECT_THROW(solver.InputImpedance(std::nan(""), *workspace), Error);
}

} // namespace
} // namespace vum::test
