// Circuit documents and the library: a circuit built in the library, turned into a document,
// written, read and built again has the same definition strings and settings and computes the
// same impedance to the last digit; documents the library refuses are refused before anything
// of the caller is touched.
#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace format {
namespace {

using ::testing::HasSubstr;

// One block of a circuit in the form the tests write it. An empty prototype means a block without
// a model, for which no library element is made.
struct BlockSpec
{
    const char* name;
    const char* prototype;
    const char* assignments; // sent after every element exists; "" keeps the defaults
};

struct RoundTripCase
{
    const char* name;
    std::vector<BlockSpec> blocks;
    std::vector<std::pair<const char*, const char*>> wires;
    // Sent to the simulator as one assignment text; an empty string keeps its defaults.
    const char* settings;
    // Name of the block at which the assembly begins; blocks upstream of it are not part of the
    // chain.
    const char* start;
};

// Found by GoogleTest through argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

// Gives each test a library root of its own. Handles belong to that root, so none may be kept
// beyond the test that obtained it.
class Library : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without a root.
    void SetUp() override { ASSERT_NE(VUMRootObject(), nullptr); }
    void TearDown() override { VUMRootDestroy(); }

    // Reports a failure with EXPECT and returns the null handle, because GoogleTest's fatal
    // assertions can be used only in functions that return void.
    static VUMHandle NewSimulator(const char* name)
    {
        const VUMHandle simulator = VUMCreateSimulator(name, "FrequencyDomain", "MultiModal");
        EXPECT_NE(simulator, nullptr) << VUMGetLastErrorMessage();
        return simulator;
    }

    // Asks for the input impedance of a circuit and copies its points into a vector, so that the
    // curves of two simulators can be compared point by point.
    static std::vector<VUMTriple> Curve(VUMHandle circuit)
    {
        const VUMHandle property = VUMInputImpedance(circuit);
        EXPECT_NE(property, nullptr) << VUMGetLastErrorMessage();
        const VUMHandle value = VUMGetValue(property);
        std::vector<VUMTriple> points(VUMGetLength(value));
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = VUMGetTriple(value, static_cast<int>(i));
        return points;
    }

    // The circuit as the program holds it: its library state read into a document.
    static CircuitDocument BuildInLibrary(VUMHandle simulator, const RoundTripCase& c,
                                          CircuitElements& byName)
    {
        CircuitDocument document;
        // Horizontal position of the previous block; it grows by 97 per block to give each one a
        // different place in the drawing.
        int left = 0;
        std::vector<VUMHandle> elements;
        // All elements are created before any assignment is sent, because an expression may name a
        // later block: "Bell.r1 = Body.radius" stands in the list before Body exists. Blocks
        // without a prototype get a null entry, which keeps the indexes in step with the blocks.
        for (const BlockSpec& spec : c.blocks)
            elements.push_back(*spec.prototype == '\0'
                                   ? nullptr
                                   : VUMCreateElement(simulator, spec.name, spec.prototype));
        // An empty text is not sent at all; the left side of the "or" already makes the
        // expectation true.
        for (const BlockSpec& spec : c.blocks)
            EXPECT_TRUE(*spec.assignments == '\0' || VUMSetParameter(simulator, spec.assignments))
                << spec.assignments << ": " << VUMGetLastErrorMessage();
        EXPECT_TRUE(*c.settings == '\0' || VUMSetParameter(simulator, c.settings))
            << VUMGetLastErrorMessage();
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            byName[c.blocks[i].name] = elements[i];
        // Parameters are read after all assignments, so the document holds their final
        // definitions. Items in braces are evaluated from left to right, so the vertical position
        // uses the increased value: 97 and 291 for the first block, 194 and 582 % 500 = 82 for the
        // second.
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            document.Blocks.push_back({c.blocks[i].name, c.blocks[i].prototype, left += 97,
                                       3 * left % 500,
                                       elements[i] ? ReadLibraryParameters(elements[i])
                                                   : std::vector<CircuitParameter>()});
        for (const auto& [from, to] : c.wires)
            document.Wires.push_back({from, 0, to, 0});
        document.Settings = ReadLibraryParameters(simulator);
        // Varies the flag between cases: an odd number of blocks sets it and the case with four
        // blocks clears it, so both values go through the file.
        document.SnapToGrid = c.blocks.size() % 2 == 1;
        return document;
    }
};

class CircuitRoundTrip : public Library, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(CircuitRoundTrip, KeepsDefinitionsSettingsAndTheImpedance)
{
    const RoundTripCase& c = GetParam();
    const VUMHandle original = NewSimulator("Original");
    CircuitElements originalElements;
    const CircuitDocument document = BuildInLibrary(original, c, originalElements);

    // Goes through the text of the file without touching the disk. The comparison covers
    // positions, wires and settings as well as the blocks.
    const CircuitDocument read = ReadCircuitFile(WriteCircuitFile(document));
    EXPECT_EQ(read, document);
    // Refuses by throwing, so an exception here fails the test.
    CheckCircuitDocument(read);

    const VUMHandle reopened = NewSimulator("Reopened");
    // The second simulator is filled from the document that was read, not from the one built, so
    // anything lost in the text would show in the comparisons below.
    ApplyCircuitSettings(reopened, read.Settings);
    const CircuitElements elements = CreateCircuitElements(reopened, read);
    EXPECT_EQ(ReadLibraryParameters(reopened), document.Settings);
    for (const CircuitBlock& block : read.Blocks) {
        // A block without a prototype has no element whose parameters could be read.
        if (!block.Prototype.empty()) {
            EXPECT_EQ(ReadLibraryParameters(elements.at(block.Name)), block.Parameters)
                << block.Name;
        }
    }

    // None of these networks contains a loop, so any report is a failure.
    const auto noLoop = [](const std::string& block) { ADD_FAILURE() << "loop at " << block; };
    // Each circuit is assembled in its own simulator with its own elements, from the same start
    // block. The first uses the document before writing, the second the one read back.
    const AssembledCircuit before =
        AssembleDocumentCircuit(original, document, originalElements, c.start, noLoop);
    const AssembledCircuit after =
        AssembleDocumentCircuit(reopened, read, elements, c.start, noLoop);
    const std::vector<VUMTriple> expected = Curve(before.Main);
    const std::vector<VUMTriple> actual = Curve(after.Main);
    // Two empty curves would be equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared without a tolerance: equal definitions have to lead to the same numbers, so
        // even a difference in the last bit fails.
        EXPECT_EQ(actual[i].frequency, expected[i].frequency) << i;
        EXPECT_EQ(actual[i].re, expected[i].re) << i;
        EXPECT_EQ(actual[i].im, expected[i].im) << i;
    }
}

// The expressions of Bell and Body refer to each other without forming a circle, because
// Body.length needs Bell.length while Bell.r1 and Bell.r2 need Body.radius. In the settings case
// the upper limit becomes 2 * 50 + 400 = 500, the start lies behind an upstream block, and Loose
// has neither model nor wire. The last argument names each test after its case, so case names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Circuits, CircuitRoundTrip,
    ::testing::Values(
        RoundTripCase{"Chain",
                      {{"Mouth", "Cylinder", "Mouth.length = 8.5; Mouth.radius = 0.6"},
                       {"Lead", "Cone", "Lead.length = 30; Lead.r1 = 0.45; Lead.r2 = 0.6"},
                       {"End", "TerminationModel", "End.termination = Unflanged"}},
                      {{"Mouth", "Lead"}, {"Lead", "End"}},
                      "",
                      "Mouth"},
        RoundTripCase{"EveryPrototype",
                      {{"Cyl", "Cylinder", "Cyl.length = 3"},
                       {"Co", "Cone", "Co.r2 = 0.8"},
                       {"Horn", "Besselhorn", "Horn.flare = 0.55; Horn.length = 20"},
                       {"BCyl", "BentCylinder", "BCyl.bendradius = 4; BCyl.radius = 1.5"},
                       {"BCo", "BentCone", "BCo.r1 = 1.5; BCo.r2 = 1.7"},
                       {"Jump", "BoreJump", "Jump.r1 = 1.7; Jump.r2 = 2.5"},
                       {"End", "TerminationModel", "End.termination = Closed"}},
                      {{"Cyl", "Co"},
                       {"Co", "Horn"},
                       {"Horn", "BCyl"},
                       {"BCyl", "BCo"},
                       {"BCo", "Jump"},
                       {"Jump", "End"}},
                      "",
                      "Cyl"},
        RoundTripCase{"ExpressionsReferringToOtherBlocks",
                      {{"Bell", "Cone", "Bell.r1 = Body.radius; Bell.r2 = Body.radius*4.5"},
                       {"Body", "Cylinder", "Body.radius = 0.73; Body.length = 2*(Bell.length+5)"},
                       {"End", "TerminationModel", ""}},
                      {{"Body", "Bell"}, {"Bell", "End"}},
                      "",
                      "Body"},
        RoundTripCase{"BranchesInsideBranches",
                      {{"A", "Cylinder", "A.length = 20"},
                       {"B", "Cylinder", "B.length = 0.4; B.radius = 0.3"},
                       {"C", "Cylinder", "C.length = 1.2; C.radius = 0.25"},
                       {"D", "TerminationModel", ""},
                       {"G", "Cylinder", "G.length = 0.6; G.radius = 0.35"},
                       {"F", "Cone", "F.r1 = 0.5; F.r2 = 4"},
                       {"H", "TerminationModel", "H.termination = Reflecting"}},
                      {{"A", "B"}, {"B", "C"}, {"B", "D"}, {"A", "G"}, {"A", "F"}, {"F", "H"}},
                      "",
                      "A"},
        RoundTripCase{"SettingsAndUpstreamBlocks",
                      {{"Up", "Cylinder", ""},
                       {"In", "Cone", "In.length = 15"},
                       {"Loose", "", ""},
                       {"Out", "TerminationModel", ""}},
                      {{"Up", "In"}, {"In", "Out"}},
                      "LowerFrequencyLimit = 50; HigherFrequencyLimit = 2*LowerFrequencyLimit+400; "
                      "FrequencyStep = 1.5; NumberOfModes = 3; Temperature = 27.5; Losses = 0",
                      "In"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// Block A is valid by itself, with length 5, and feeds B. A caller can therefore put one bad
// prototype or length into B and expect the refusal to name that block.
CircuitDocument TwoCylinders(const char* secondPrototype, const char* secondLength)
{
    CircuitDocument document;
    document.Blocks = {{"A", "Cylinder", 0, 0, {{"length", "5"}}},
                       {"B", secondPrototype, 100, 0, {{"length", secondLength}}}};
    document.Wires = {{"A", 0, "B", 0}};
    return document;
}

struct LibraryRefusal
{
    const char* name;
    CircuitDocument document;
    // Pieces that must all occur in the message; their order and the text between them are left
    // open.
    std::vector<std::string> message;
};

void PrintTo(const LibraryRefusal& c, std::ostream* out)
{
    *out << c.name;
}

class CircuitLibraryRefusal : public Library, public ::testing::WithParamInterface<LibraryRefusal>
{
};

// The caller's simulator holds an element of the same name as a block of the document, with a
// definition of its own: neither the check nor the refused creation may touch it.
TEST_P(CircuitLibraryRefusal, NamesTheBlockAndLeavesTheCallersSimulatorAlone)
{
    const LibraryRefusal& c = GetParam();
    const VUMHandle simulator = NewSimulator("Users");
    // Stands beside the blocks A and B of the documents. Its changed radius and the changed
    // frequency limit give it and the simulator a state that differs from the defaults, so a reset
    // would be noticed too.
    const VUMHandle users = VUMCreateElement(simulator, "Other", "Cone");
    ASSERT_TRUE(VUMSetParameter(simulator, "Other.r2 = 2.5; LowerFrequencyLimit = 30"));
    const std::vector<CircuitParameter> elementBefore = ReadLibraryParameters(users);
    const std::vector<CircuitParameter> settingsBefore = ReadLibraryParameters(simulator);

    // The check runs first and the creation second, on the same simulator, so the second pass also
    // shows that the first left nothing in the way.
    for (const bool create : {false, true}) {
        try {
            if (create) {
                // Settings and elements share one try block, so a refusal may come from either
                // call: a bad setting as well as a bad block.
                ApplyCircuitSettings(simulator, c.document.Settings);
                CreateCircuitElements(simulator, c.document);
            } else {
                CheckCircuitDocument(c.document);
            }
            // Does not leave the test, so the state of the simulator is still compared below.
            ADD_FAILURE() << (create ? "created" : "checked") << " without complaint";
        } catch (const CircuitFileError& error) {
            // Only this exception type is accepted; another one would leave the test body and fail
            // it.
            for (const std::string& piece : c.message)
                EXPECT_THAT(error.what(), HasSubstr(piece)) << (create ? "create" : "check");
        }
        EXPECT_EQ(ReadLibraryParameters(users), elementBefore);
        EXPECT_EQ(ReadLibraryParameters(simulator), settingsBefore);
        // The blocks' names are free again: nothing of the document stayed behind.
        for (const CircuitBlock& block : c.document.Blocks) {
            // Creating an element under the block's name serves as the test that the name is free.
            const VUMHandle probe = VUMCreateElement(simulator, block.Name.c_str(), "Cylinder");
            EXPECT_NE(probe, nullptr) << block.Name << ": " << VUMGetLastErrorMessage();
            // The probe must go again, or the creation pass would meet the names A and B already
            // taken.
            VUMDestroyElement(simulator, probe);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CircuitLibraryRefusal,
    ::testing::Values(
        LibraryRefusal{
            "UnknownPrototype", TwoCylinders("Cylindre", "3"), {"block \"B\"", "\"Cylindre\""}},
        LibraryRefusal{"ValueOutOfRange", TwoCylinders("Cylinder", "-3"), {"block \"B\"", "-3"}},
        LibraryRefusal{"SyntaxError", TwoCylinders("Cylinder", "3*(A.length"), {"block \"B\""}},
        LibraryRefusal{"UnknownReference",
                       TwoCylinders("Cylinder", "Nobody.length"),
                       {"block \"B\"", "Nobody"}},
        LibraryRefusal{"CircularReference",
                       [] {
                           // A.length becomes B.length + 1 while B.length is A.length, so neither
                           // has a value to start from.
                           CircuitDocument document = TwoCylinders("Cylinder", "A.length");
                           document.Blocks[0].Parameters[0].Value = "B.length + 1";
                           return document;
                       }(),
                       // Either block of the circle is named, in the library's order.
                       {"block \"", "circular", "A.length", "B.length"}},
        LibraryRefusal{"UnknownParameter",
                       [] {
                           CircuitDocument document = TwoCylinders("Cylinder", "1");
                           // A cylinder is described by length and radius, so r1, known from
                           // cones, does not belong to it.
                           document.Blocks[1].Parameters.push_back({"r1", "1"});
                           return document;
                       }(),
                       {"block \"B\"", "r1"}},
        LibraryRefusal{"SettingOutOfRange",
                       [] {
                           CircuitDocument document = TwoCylinders("Cylinder", "1");
                           // Here both blocks are valid, and the message has to point to the
                           // simulator settings instead of a block.
                           document.Settings = {{"NumberOfModes", "65"}};
                           return document;
                       }(),
                       {"simulator settings", "NumberOfModes"}}),
    [](const ::testing::TestParamInfo<LibraryRefusal>& info) { return info.param.name; });

// A network over four fixed blocks, with either the start block it has or the pieces of the
// refusal.
struct StartCase
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> wires;
    const char* start;                // the block found, or nullptr
    std::vector<std::string> message; // otherwise, pieces of the refusal
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

// Needs no library root, because finding the start looks at the blocks and wires of the document
// alone.
class StartBlock : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(StartBlock, IsTheOneBlockNothingFeeds)
{
    CircuitDocument document;
    // The blocks stand in this order in every case, and the refusal lists the candidates in the
    // same order, such as "A", "C".
    for (const char* name : {"A", "B", "C", "D"})
        document.Blocks.push_back({name, "Cylinder", 0, 0, {}});
    for (const auto& [from, to] : GetParam().wires)
        document.Wires.push_back({from, 0, to, 0});
    if (GetParam().start != nullptr) {
        EXPECT_EQ(FindStartBlock(document), GetParam().start);
        // The rest of the test is for networks that must be refused.
        return;
    }
    try {
        FindStartBlock(document);
        // Reached only if no exception was thrown, since a refusal jumps to the handler.
        FAIL() << "found a start";
    } catch (const CircuitFileError& error) {
        for (const std::string& piece : GetParam().message)
            EXPECT_THAT(error.what(), HasSubstr(piece));
    }
}

// The chain runs C, A, D, B, so taking the first block of the document would give the wrong
// answer. Without wires all four blocks are candidates, and in the loop none is.
INSTANTIATE_TEST_SUITE_P(
    Networks, StartBlock,
    ::testing::Values(StartCase{"Chain", {{"C", "A"}, {"A", "D"}, {"D", "B"}}, "C", {}},
                      StartCase{"Branches", {{"B", "A"}, {"B", "C"}, {"C", "D"}}, "B", {}},
                      StartCase{"TwoSources",
                                {{"A", "B"}, {"C", "D"}},
                                nullptr,
                                {"2 blocks that no wire feeds", "\"A\", \"C\"", "name the block"}},
                      StartCase{"Unwired", {}, nullptr, {"4 blocks", "\"A\", \"B\", \"C\", \"D\""}},
                      StartCase{"Loop",
                                {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "A"}},
                                nullptr,
                                {"every block", "fed by a wire"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(StartBlockOfNothing, IsRefused)
{
    // A document without blocks has no start to return, so it throws instead of giving an empty
    // name.
    EXPECT_THROW(FindStartBlock(CircuitDocument()), CircuitFileError);
}

// A loop in the drawn network is reported once, at the block reached again, and the rest of
// the chain is still collected, as the program does.
TEST_F(Library, AssemblyReportsALoopAndLeavesItOut)
{
    const VUMHandle simulator = NewSimulator("Loop");
    CircuitDocument document = TwoCylinders("Cylinder", "2");
    document.Blocks.push_back({"C", "TerminationModel", 0, 0, {}});
    // A feeds B and C, and B leads back to A. The first wire of A opens a branch with B, where the
    // way back is reported; the last wire continues the main circuit with C.
    document.Wires = {{"A", 0, "B", 0}, {"A", 0, "C", 0}, {"B", 0, "A", 0}};
    const CircuitElements elements = CreateCircuitElements(simulator, document);
    std::vector<std::string> loops;
    const AssembledCircuit assembled =
        AssembleDocumentCircuit(simulator, document, elements, "A",
                                [&](const std::string& block) { loops.push_back(block); });
    EXPECT_EQ(loops, std::vector<std::string>{"A"});
    // The loop adds no second branch: B has a single outgoing wire, and leaving it out just ends
    // the branch.
    ASSERT_EQ(assembled.Branches.size(), 1u);
    EXPECT_STREQ(VUMGetName(assembled.Main), "MainCircuit");
    EXPECT_STREQ(VUMGetName(assembled.Branches[0]), "BranchCircuit0");
    // No block is called Z, so the assembly has nothing to start from and refuses.
    EXPECT_THROW(AssembleDocumentCircuit(simulator, document, elements, "Z", {}), CircuitFileError);
}

// The assembly reports what each circuit holds, so that a caller can show the structure: a
// nested branch, a branch left empty by a loop, and a block without a model, an empty place.
TEST_F(Library, AssemblyReportsWhatEachCircuitHolds)
{
    const VUMHandle simulator = NewSimulator("Parts");
    CircuitDocument document = TwoCylinders("Cylinder", "2");
    document.Blocks.push_back({"C", "TerminationModel", 0, 0, {}});
    document.Blocks.push_back({"D", "Cylinder", 0, 0, {}});
    document.Blocks.push_back({"N", "", 0, 0, {}});
    // Where a block feeds several others, the last wire continues its circuit and the earlier ones
    // open branches. So A opens a branch with B and D and goes on to C. C opens a branch that
    // would return to A and stays empty, then goes on to N.
    document.Wires = {
        {"A", 0, "B", 0}, {"A", 0, "C", 0}, {"B", 0, "D", 0}, {"C", 0, "A", 0}, {"C", 0, "N", 0}};
    const CircuitElements elements = CreateCircuitElements(simulator, document);
    const AssembledCircuit assembled =
        AssembleDocumentCircuit(simulator, document, elements, "A", [](const std::string&) {});
    // The two indexes below rely on this count.
    ASSERT_EQ(assembled.Branches.size(), 2u);
    const VUMHandle main = assembled.Main;
    const VUMHandle first = assembled.Branches[0];
    const VUMHandle empty = assembled.Branches[1];
    // References come in the order of the walk: the place of a branch in its parent is reported
    // before what the branch holds. The empty branch therefore appears once, as a part of the main
    // circuit, and N closes the list with a null part because it has no model.
    const std::vector<std::pair<VUMHandle, VUMHandle>> expected = {{main, elements.at("A")},
                                                                   {main, first},
                                                                   {first, elements.at("B")},
                                                                   {first, elements.at("D")},
                                                                   {main, elements.at("C")},
                                                                   {main, empty},
                                                                   {main, nullptr}};
    std::vector<std::pair<VUMHandle, VUMHandle>> reported;
    // Reduced to pairs of handles, so the whole structure and its order are compared at once.
    for (const CircuitReference& reference : assembled.References)
        reported.emplace_back(reference.Circuit, reference.Part);
    EXPECT_EQ(reported, expected);
}

} // namespace
} // namespace format
