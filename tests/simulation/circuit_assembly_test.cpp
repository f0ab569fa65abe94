// Circuit assembly over small drawn networks, checked through the library: every circuit the
// assembly builds must compute the same impedance as a twin built by hand in the expected
// order, and the branch circuits must bear their numbered names.
#include "calculation_fixture.h"
#include "simulation/circuit_assembly.h"

#include <cmath>
#include <map>

namespace {

// The chain list written out: blocks by name, nested lists in parentheses.
QString Written(const ChainList& list)
{
    // Recursion follows the nesting: an item with a Branch is written as that list in parentheses,
    // any other by its element's name, so a nested branch reads as "A,(B,(C),D),(G),F".
    QStringList items;
    for (const ChainList::Item& item : list.Items)
        items << (item.Branch ? "(" + Written(*item.Branch) + ")" : item.Element->GetName());
    return items.join(",");
}

// The check on the property is non-fatal, so a failed calculation is recorded here and the caller
// must still reject an empty result.
std::vector<VUMTriple> Curve(VUMHandle circuit)
{
    std::vector<VUMTriple> points;
    VUMHandle property = VUMInputImpedance(circuit);
    EXPECT_NE(property, nullptr) << VUMGetLastErrorMessage();
    VUMHandle value = VUMGetValue(property);
    for (int i = 0; i < VUMGetLength(value); ++i)
        points.push_back(VUMGetTriple(value, i));
    return points;
}

void ExpectSameCurve(VUMHandle actual, VUMHandle expected, const std::string& what)
{
    const std::vector<VUMTriple> a = Curve(actual);
    const std::vector<VUMTriple> b = Curve(expected);
    ASSERT_EQ(a.size(), b.size()) << what;
    ASSERT_FALSE(a.empty()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        // The tolerance is relative to the magnitude of the expected point and shared by both
        // parts, so a part near zero is not held to a tighter limit than its partner. A magnitude
        // of 1e6 allows 1e-3.
        const double scale = std::hypot(b[i].re, b[i].im) * 1e-9;
        ASSERT_NEAR(a[i].re, b[i].re, scale) << what << " point " << i;
        ASSERT_NEAR(a[i].im, b[i].im, scale) << what << " point " << i;
    }
}

struct AssemblyCase
{
    const char* name;
    std::vector<const char*> blocks;
    // Order decides the result: of several wires leaving one block, the last drawn continues the
    // chain and the earlier ones become branches. Wires A-B, then A-C, give "A,(B),C".
    std::vector<std::pair<const char*, const char*>> wires; // in the order they are drawn
    const char* start;
    const char* chain;
    // References of MainCircuit, then of BranchCircuit0, BranchCircuit1, ...; "B<n>" names
    // BranchCircuit<n>.
    std::vector<std::vector<const char*>> circuits;
    size_t circularMessages;
};

class CircuitAssembly : public CalculationFixture,
                        public ::testing::WithParamInterface<AssemblyCase>
{
protected:
    // Builds the expected circuits by hand, branches first so that parents can refer to them.
    static std::vector<VUMHandle> Twins(const AssemblyCase& c)
    {
        // Index 0 is the main circuit and branch circuit n sits at n + 1, the same layout as in
        // AssemblyCase::circuits.
        std::vector<VUMHandle> twins(c.circuits.size());
        // Counting down works because a circuit here refers only to branches with higher numbers
        // than its own, so the target handle already exists. The condition tests i before
        // decrementing it, so the body still runs for 0 and never sees a wrapped index.
        for (size_t i = c.circuits.size(); i-- > 0;) {
            twins[i] = VUMCreateCircuit(Simulator, ("Twin" + std::to_string(i)).c_str());
            for (const char* reference : c.circuits[i]) {
                // A lone "B" is a block, since the character after it is the terminating null and
                // not a digit. "B0" gives 0 + 1, so twins[1]. Blocks in these cases must therefore
                // not be named B followed by a digit.
                VUMHandle target = reference[0] == 'B' && std::isdigit(reference[1])
                                       ? twins[std::stoul(reference + 1) + 1]
                                       : Block(reference)->GetSimElement();
                EXPECT_TRUE(VUMAppendReference(twins[i], target)) << VUMGetLastErrorMessage();
            }
        }
        return twins;
    }
};

TEST_P(CircuitAssembly, BuildsTheMainCircuitAndNumberedBranchCircuits)
{
    const AssemblyCase& c = GetParam();
    for (const char* name : c.blocks)
        AddCylinder(name);
    for (const auto& [from, to] : c.wires)
        Wire(Block(from), Block(to));

    const ChainList chain = AssembleCircuit(Block(c.start));

    EXPECT_EQ(Written(chain), c.chain);
    ASSERT_EQ(Messages.size(), c.circularMessages);
    for (const platform::MessageBoxCall& message : Messages) {
        EXPECT_EQ(message.text, "Circular reference!");
        EXPECT_EQ(message.title, "Error when building circuit");
    }
    // The first entry of circuits is the main circuit, so it is not counted. The check is fatal
    // because the comparison below indexes twins by the branch number plus one.
    ASSERT_EQ(BranchCircuits.size(), c.circuits.size() - 1);
    for (size_t i = 0; i < BranchCircuits.size(); ++i)
        EXPECT_STREQ(VUMGetName(BranchCircuits[i]), ("BranchCircuit" + std::to_string(i)).c_str());

    // The twins refer to the same library elements as the assembled circuits, so a difference in
    // the curves points to the references or their order, not to the elements' parameters.
    const std::vector<VUMHandle> twins = Twins(c);
    ExpectSameCurve(MainCircuit, twins[0], "MainCircuit");
    for (size_t i = 0; i < BranchCircuits.size(); ++i)
        ExpectSameCurve(BranchCircuits[i], twins[i + 1], "BranchCircuit" + std::to_string(i));
}

// Branches are numbered as they are met, going into each before its later siblings: in
// BranchInsideABranch, B takes 0, its inner C takes 1 and G takes 2, hence the main references A,
// B0, B2, F. The case names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Networks, CircuitAssembly,
    ::testing::Values(
        AssemblyCase{"SingleBlock", {"A"}, {}, "A", "A", {{"A"}}, 0},
        AssemblyCase{"StraightLine",
                     {"A", "B", "C"},
                     {{"A", "B"}, {"B", "C"}},
                     "A",
                     "A,B,C",
                     {{"A", "B", "C"}},
                     0},
        AssemblyCase{"OneBranch",
                     {"A", "B", "C"},
                     {{"A", "B"}, {"A", "C"}},
                     "A",
                     "A,(B),C",
                     {{"A", "B0", "C"}, {"B"}},
                     0},
        AssemblyCase{"ThreeWiresOnOneOutput",
                     {"A", "B", "C", "D"},
                     {{"A", "B"}, {"A", "C"}, {"A", "D"}},
                     "A",
                     "A,(B),(C),D",
                     {{"A", "B0", "B1", "D"}, {"B"}, {"C"}},
                     0},
        // The branch through B branches itself; its nested branch is numbered right after it.
        AssemblyCase{"BranchInsideABranch",
                     {"A", "B", "C", "D", "G", "F"},
                     {{"A", "B"}, {"B", "C"}, {"B", "D"}, {"A", "G"}, {"A", "F"}},
                     "A",
                     "A,(B,(C),D),(G),F",
                     {{"A", "B0", "B2", "F"}, {"B", "B1", "D"}, {"C"}, {"G"}},
                     0},
        AssemblyCase{"LoopIsReportedOnce",
                     {"A", "B"},
                     {{"A", "B"}, {"B", "A"}},
                     "A",
                     "A,B",
                     {{"A", "B"}},
                     1},
        AssemblyCase{"UpstreamBlocksAreLeftOut",
                     {"U", "A", "B"},
                     {{"U", "A"}, {"A", "B"}},
                     "A",
                     "A,B",
                     {{"A", "B"}},
                     0}),
    [](const ::testing::TestParamInfo<AssemblyCase>& info) { return info.param.name; });

using CircuitReassembly = CalculationFixture;

TEST_F(CircuitReassembly, SecondAssemblyDestroysTheOldBranchesAndNumbersFromZero)
{
    for (const char* name : {"A", "B", "C", "D", "P", "Q", "R"})
        AddCylinder(name);
    Wire(Block("A"), Block("B"));
    Wire(Block("A"), Block("C"));
    Wire(Block("A"), Block("D"));
    Wire(Block("P"), Block("Q"));
    Wire(Block("P"), Block("R"));
    AssembleCircuit(Block("A"));
    // A copy is needed, because the second assembly replaces the contents of BranchCircuits and
    // the old handles are checked afterwards.
    const std::vector<VUMHandle> first = BranchCircuits;
    ASSERT_EQ(first.size(), 2u);

    const ChainList chain = AssembleCircuit(Block("P"));

    EXPECT_EQ(Written(chain), "P,(Q),R");
    // P has one branch where A had two, so a branch left over from the first network would show in
    // this count.
    ASSERT_EQ(BranchCircuits.size(), 1u);
    EXPECT_STREQ(VUMGetName(BranchCircuits[0]), "BranchCircuit0");
    // The library no longer knows the first assembly's branch circuits.
    for (VUMHandle old : first)
        EXPECT_EQ(VUMGetName(old), nullptr);
    ExpectSameCurve(
        BranchCircuits[0],
        [] {
            VUMHandle twin = VUMCreateCircuit(Simulator, "TwinQ");
            VUMAppendReference(twin, Block("Q")->GetSimElement());
            return twin;
        }(),
        "BranchCircuit0");
}

TEST_F(CircuitReassembly, ALoopBackIntoTheBranchLeavesTheRestCollected)
{
    // A feeds B (branch) and C; B loops back to A. One message; C is still collected.
    for (const char* name : {"A", "B", "C"})
        AddCylinder(name);
    Wire(Block("A"), Block("B"));
    Wire(Block("A"), Block("C"));
    // The loop closes from inside the branch, while A still has its wire to C to follow.
    Wire(Block("B"), Block("A"));

    const ChainList chain = AssembleCircuit(Block("A"));

    EXPECT_EQ(Written(chain), "A,(B),C");
    EXPECT_EQ(Messages.size(), 1u);
}

} // namespace
