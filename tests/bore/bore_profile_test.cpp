// The bore laid out from the parts of a main line: places, radii, holes and marks.
#include "bore/bore_profile.h"
#include "bore/bore_scale.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds one part of a main line as LayOutBore takes it. A part described by numbers alone omits
// the texts, which then stay empty. SideBranch is not set here, so the test of a side branch fills
// in its BorePart by hand.
BorePart Part(const std::string& name, const std::string& prototype,
              std::map<std::string, double> numbers, std::map<std::string, std::string> texts = {})
{
    BorePart part;
    part.Name = name;
    part.Prototype = prototype;
    part.Numbers = std::move(numbers);
    part.Texts = std::move(texts);
    return part;
}

// Each hole gets the same radius, 0.3, and height, 0.4. The tests that look a hole up by position
// rely on that radius.
BorePart Hole(const std::string& name, const std::string& state)
{
    return Part(name, "ToneHole", {{"radius", 0.3}, {"height", 0.4}},
                {{"state", state}, {"radiation", "Unflanged"}});
}

// A cylinder, a closed hole, a cone widening to twice the bore, a termination.
std::vector<BorePart> Instrument()
{
    // The cylinder covers 0 to 20 cm and the cone 20 to 30. The hole and the termination take no
    // length, so they stand at 20 and 30. Tests pick sections by this order: the hole is
    // Sections[1] and the termination Sections[3].
    return {Part("A", "Cylinder", {{"length", 20}, {"radius", 0.75}}), Hole("H", "Closed"),
            Part("B", "Cone", {{"length", 10}, {"r1", 0.75}, {"r2", 1.5}}),
            Part("T", "TerminationModel", {}, {{"termination", "Unflanged"}})};
}

TEST(BoreProfile, RadiiAlongCylinderAndCone)
{
    const BoreProfile profile = LayOutBore(Instrument(), nullptr);
    EXPECT_DOUBLE_EQ(profile.Length, 30);
    EXPECT_DOUBLE_EQ(profile.Reach, 1.5);
    // On the cone the radius grows linearly: at 25 it is 0.75 + 0.75 * 5 / 10 = 1.125, at 29 it is
    // 0.75 + 0.75 * 9 / 10 = 1.425. Both ends of the bore, 0 and 30, still belong to it; just
    // outside them there is no radius at all, rather than a zero.
    const struct
    {
        double x;
        std::optional<double> radius;
    } cases[] = {{0, 0.75},   {10, 0.75}, {20, 0.75}, {25, 1.125},
                 {29, 1.425}, {30, 1.5},  {-0.1, {}}, {30.1, {}}};
    for (const auto& c : cases) {
        const std::optional<double> radius = profile.RadiusAt(c.x);
        // Has to be an ASSERT: if a radius came back where none is expected, the comparison below
        // would read an empty optional.
        ASSERT_EQ(radius.has_value(), c.radius.has_value()) << "at " << c.x;
        if (radius)
            EXPECT_NEAR(*radius, *c.radius, 1e-12) << "at " << c.x;
    }
}

TEST(BoreProfile, HoleSitsInTheBoreOfTheDuctBeforeIt)
{
    const BoreProfile profile = LayOutBore(Instrument(), nullptr);
    ASSERT_EQ(profile.Sections.size(), 4u);
    const BoreSection& hole = profile.Sections[1];
    EXPECT_EQ(hole.Shape, BoreSection::Kind::Hole);
    EXPECT_DOUBLE_EQ(hole.Start, 20);
    // The hole's own numbers hold no bore radius; 0.75 is taken over from the cylinder before it.
    EXPECT_DOUBLE_EQ(hole.R1, 0.75);
    EXPECT_DOUBLE_EQ(hole.HoleRadius, 0.3);
    EXPECT_DOUBLE_EQ(hole.Height, 0.4);
    EXPECT_FALSE(hole.Open);
    const BoreSection& end = profile.Sections[3];
    EXPECT_EQ(end.Shape, BoreSection::Kind::Mark);
    EXPECT_DOUBLE_EQ(end.Start, 30);
    EXPECT_EQ(end.Label, "TerminationModel");
}

TEST(BoreProfile, FingeringSetsTheHolesItNames)
{
    std::vector<BorePart> parts = Instrument();
    // K lands behind the termination, as Sections[4], and is open by its own state text.
    parts.push_back(Hole("K", "Open")); // not named by the fingerings below
    format::Fingering opening{"open", {}, 1, {{"H", "Open"}}};
    format::Fingering closing{"closed", {}, 1, {{"H", "Closed"}, {"K", "Closed"}}};
    format::Fingering other{"other", {}, 1, {{"Z", "Open"}}};
    // Without a fingering each hole keeps its own state. A fingering changes just the holes it
    // names: "open" leaves K alone, and "other", which names a block that is not in the line,
    // changes nothing.
    const struct
    {
        const format::Fingering* fingering;
        bool h, k;
    } cases[] = {{nullptr, false, true},
                 {&opening, true, true},
                 {&closing, false, false},
                 {&other, false, true}};
    for (const auto& c : cases) {
        const BoreProfile profile = LayOutBore(parts, c.fingering);
        EXPECT_EQ(profile.Sections[1].Open, c.h) << (c.fingering ? c.fingering->Name : "none");
        EXPECT_EQ(profile.Sections[4].Open, c.k) << (c.fingering ? c.fingering->Name : "none");
    }
}

TEST(BoreProfile, HoleUnderAPosition)
{
    const BoreProfile profile = LayOutBore(Instrument(), nullptr);
    // The hole is centred at 20 with radius 0.3, so 0.25 to either side hits it and 0.5 misses
    // unless the tolerance reaches that far.
    EXPECT_EQ(profile.HoleAt(20.25, 0), &profile.Sections[1]); // within its radius
    EXPECT_EQ(profile.HoleAt(19.75, 0), &profile.Sections[1]);
    EXPECT_EQ(profile.HoleAt(20.5, 0), nullptr);
    EXPECT_EQ(profile.HoleAt(20.5, 0.6), &profile.Sections[1]); // within the tolerance
}

TEST(BoreProfile, StepChangesTheBoreAHoleSitsIn)
{
    const BoreProfile profile =
        LayOutBore({Hole("First", "Open"), Part("A", "Cylinder", {{"length", 5}, {"radius", 1}}),
                    Part("J", "BoreJump", {{"r1", 1}, {"r2", 0.5}}), Hole("H", "Open"),
                    Part("B", "Cylinder", {{"length", 5}, {"radius", 0.5}})},
                   nullptr);
    EXPECT_DOUBLE_EQ(profile.Sections[0].R1, 0); // no bore before it
    EXPECT_EQ(profile.Sections[2].Shape, BoreSection::Kind::Step);
    EXPECT_DOUBLE_EQ(profile.Sections[2].Start, 5);
    // The hole follows the jump, so it takes the jump's r2, not the radius 1 of the cylinder
    // further back.
    EXPECT_DOUBLE_EQ(profile.Sections[3].R1, 0.5);
    EXPECT_DOUBLE_EQ(*profile.RadiusAt(5), 0.5); // the later piece's at the joint
    EXPECT_DOUBLE_EQ(*profile.RadiusAt(4.9), 1);
}

TEST(BoreProfile, MarksOfPlacesWithoutGeometry)
{
    // Neither a side branch nor a part with an empty prototype has a shape to draw. Each still
    // gets a section of its own, so that the line shows where it stands, with a label telling why
    // it is bare.
    BorePart branch;
    branch.Name = "Side";
    branch.SideBranch = true;
    const BoreProfile profile = LayOutBore(
        {Part("A", "Cylinder", {{"length", 5}, {"radius", 1}}), branch, Part("Empty", "", {})},
        nullptr);
    ASSERT_EQ(profile.Sections.size(), 3u);
    EXPECT_EQ(profile.Sections[1].Label, "side branch");
    EXPECT_DOUBLE_EQ(profile.Sections[1].Start, 5);
    EXPECT_EQ(profile.Sections[2].Label, "no model");
    EXPECT_EQ(profile.Sections[2].Name, "Empty");
}

// shared/acoustics.md §4.2: r1 = 6 mm, r2 = 60 mm, L = 50 cm, ε = 0.7 give x0 = 0.5193596 m
// and b = 3.792966e-3 m^1.7 in r(x) = b·(x0 − x)^(−ε).
TEST(BoreProfile, BesselHornFollowsItsRadiusLaw)
{
    // The law in metres turns into centimetres as 100 * b * (d / 100)^(-0.7), which is b * 100^1.7
    // * d^(-0.7); hence the factor 100^1.7. At x = 0 this gives 0.6 and at x = 50 it gives 6, the
    // two radii of the bell.
    const double x0 = 51.93596, b = 3.792966e-3 * std::pow(100.0, 1.7); // cm, cm^1.7
    const BoreProfile widening = LayOutBore(
        {Part("Bell", "Besselhorn", {{"length", 50}, {"r1", 0.6}, {"r2", 6}, {"flare", 0.7}})},
        nullptr);
    // The same horn turned round: its radius at 50 - x must equal the widening one's at x.
    const BoreProfile narrowing = LayOutBore(
        {Part("Bell", "Besselhorn", {{"length", 50}, {"r1", 6}, {"r2", 0.6}, {"flare", 0.7}})},
        nullptr);
    for (const double x : {0.0, 10.0, 25.0, 40.0, 48.0, 50.0}) {
        const double expected = b * std::pow(x0 - x, -0.7);
        EXPECT_NEAR(*widening.RadiusAt(x), expected, 1e-6 * expected) << "at " << x;
        EXPECT_NEAR(*narrowing.RadiusAt(50 - x), expected, 1e-6 * expected) << "at " << x;
    }
    EXPECT_DOUBLE_EQ(widening.Reach, 6);
}

TEST(BoreScale, EqualUnlessExaggerated)
{
    const BoreProfile profile = LayOutBore(Instrument(), nullptr);
    // The size is chosen so that each direction allows a different scale: 300 px for 30 cm of
    // length, 120 px for the 3 cm between -1.5 and 1.5. The equal scale must take the smaller, 10,
    // for both, or the bore would not fit.
    const int width = 30 * 10 + BoreMarginLeft + BoreMarginRight;       // 10 px per cm along
    const int height = 2 * 1.5 * 40 + BoreMarginTop + BoreMarginBottom; // 40 px per cm across
    const BoreScale equal = FitBoreScale(profile, width, height, false);
    EXPECT_DOUBLE_EQ(equal.Along, 10);
    EXPECT_DOUBLE_EQ(equal.Across, 10);
    const BoreScale exaggerated = FitBoreScale(profile, width, height, true);
    EXPECT_DOUBLE_EQ(exaggerated.Along, 10);
    EXPECT_DOUBLE_EQ(exaggerated.Across, 40);
    EXPECT_DOUBLE_EQ(exaggerated.X(30), width - BoreMarginRight);
    // Y runs downwards in pixels, so the positive radius meets the top margin and the negative one
    // the bottom.
    EXPECT_DOUBLE_EQ(exaggerated.Y(1.5), BoreMarginTop);
    EXPECT_DOUBLE_EQ(exaggerated.Y(-1.5), height - BoreMarginBottom);
    EXPECT_DOUBLE_EQ(exaggerated.CmAt(exaggerated.X(12.5)), 12.5);
}

TEST(BoreScale, TickSteps)
{
    // A step is 1, 2 or 5 times a power of ten, the first that is not below the minimum: 3 gives
    // 5, 6 goes on to 10, 140 gives 200. A minimum that is itself such a step, like 1, is kept.
    const std::pair<double, double> cases[] = {{0.7, 1}, {1, 1},       {1.2, 2},  {3, 5},
                                               {6, 10},  {0.03, 0.05}, {140, 200}};
    for (const auto& [minimum, step] : cases)
        EXPECT_NEAR(TickStep(minimum), step, 1e-12 * step) << minimum;
}

} // namespace
