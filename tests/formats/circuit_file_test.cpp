// Circuit files as text: what is written reads back the same, and every kind of broken file is
// refused with a message naming what is wrong and where.
#include <formats/circuit_file.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace format {
namespace {

using ::testing::HasSubstr;

// Builds the circuit that the round-trip test writes and reads, and that Broken damages for the
// refusal cases. Those cases rely on its order and texts: messages name blocks[2] ("Hole") or
// wires[2], and replacements look for pieces such as "top": 160. A change here has to be followed
// through the refusal list.
CircuitDocument SmallCircuit()
{
    CircuitDocument document;
    document.Settings = {{"LowerFrequencyLimit", "20"}, {"FrequencyStep", "0.5"}};
    document.SnapToGrid = true;
    // Values are texts, so Bell can hold the expression Cyl.length*2 where a number could stand.
    // Unset has no prototype and may then have no parameters: the case ParametersWithoutPrototype
    // gives it a length and is refused.
    document.Blocks = {
        {"Cyl", "Cylinder", 40, 60, {{"length", "12.5"}, {"radius", "0.7"}}},
        {"Bell", "Cone", 140, 60, {{"length", "Cyl.length*2"}, {"r1", "Cyl.radius"}, {"r2", "6"}}},
        {"Hole", "Cylinder", 140, 160, {{"length", "0.3"}, {"radius", "0.2"}}},
        {"End", "TerminationModel", 240, 60, {{"termination", "Zorumski"}}},
        {"Unset", "", 0, 0, {}},
    };
    // One output may feed several inputs, as output 0 of Cyl does here, but an input takes one
    // wire. The case InputWiredTwice redirects the first wire to Bell, so that two wires enter its
    // input 0, and the message names the later one, wires[1].
    document.Wires = {{"Cyl", 0, "Hole", 0}, {"Cyl", 0, "Bell", 0}, {"Bell", 0, "End", 0}};
    return document;
}

TEST(CircuitFile, WhatIsWrittenReadsBackTheSame)
{
    const CircuitDocument document = SmallCircuit();
    // Writing and reading are checked against each other, so a mistake that both share would pass
    // here; WritesTheDocumentedLayout pins the text itself.
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
}

TEST(CircuitFile, NamesAndExpressionsKeepEveryCharacter)
{
    // MaxCircuitCoordinate itself is a valid position, as the second block shows; the case
    // BlockJustBelowTheCanvas takes 1048577, one more than the range its message gives.
    CircuitDocument document;
    // Quotes, backslashes, non-ASCII letters and an expression holding "=" and ";"-free text.
    document.Blocks = {{"Rohr \"ä\" \\ 1", "Cylinder", 0, 0, {{"length", "(1>=0)*3 + 1e-3"}}},
                       {"Ünd", "Cylinder", 5, MaxCircuitCoordinate, {}}};
    // A wire finds its blocks by name, so the quotes, the backslash and the umlauts must come back
    // the same here as in the block names.
    document.Wires = {{"Rohr \"ä\" \\ 1", 0, "Ünd", 0}};
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
}

TEST(CircuitFile, WritesTheDocumentedLayout)
{
    CircuitDocument document;
    document.Settings = {{"FrequencyStep", "2"}};
    document.Blocks = {{"A", "Cylinder", 10, 20, {{"length", "5"}}}, {"B", "Cylinder", 30, 20, {}}};
    document.Wires = {{"A", 0, "B", 0}};
    // Compared character by character: key order, two-blank indents, {} for a block without
    // parameters and the final line break all count. The refusal cases search for pieces of this
    // layout, some of them across line breaks, so a new layout changes them as well.
    EXPECT_EQ(WriteCircuitFile(document), R"({
  "format": "kalvori-circuit",
  "version": 1,
  "simulator": {
    "FrequencyStep": "2"
  },
  "snapToGrid": false,
  "blocks": [
    {
      "name": "A",
      "prototype": "Cylinder",
      "left": 10,
      "top": 20,
      "parameters": {
        "length": "5"
      }
    },
    {
      "name": "B",
      "prototype": "Cylinder",
      "left": 30,
      "top": 20,
      "parameters": {}
    }
  ],
  "wires": [
    {
      "from": "A",
      "output": 0,
      "to": "B",
      "input": 0
    }
  ]
}
)");
}

TEST(CircuitFile, ReadsAFileWithAByteOrderMarkAndOtherKeyOrder)
{
    // Fields are found by name, so "format" may come last. The byte order mark needs no split
    // literal here, because the brace after it is not a hex digit.
    const CircuitDocument document = ReadCircuitFile(
        "\xEF\xBB\xBF{\"wires\": [], \"blocks\": [{\"top\": 1, \"left\": 2, \"parameters\": {},"
        " \"prototype\": \"Cone\", \"name\": \"C\"}], \"snapToGrid\": false, \"simulator\": {},"
        " \"version\": 1, \"format\": \"kalvori-circuit\"}");
    // Stops the test before Blocks[0] is read from an empty list. In the expected block left comes
    // before top, so 2, 1 answers "top": 1, "left": 2.
    ASSERT_EQ(document.Blocks.size(), 1u);
    EXPECT_EQ(document.Blocks[0], (CircuitBlock{"C", "Cone", 2, 1, {}}));
}

// A tube with two tone holes and a table of three fingerings.
CircuitDocument Woodwind()
{
    // The base for the fingering tests and for BrokenWoodwind, and the start of
    // WoodwindToOptimise. Version keeps its default, so a 2 in the written text comes from the
    // content.
    CircuitDocument document;
    document.Blocks = {{"Tube", "Cylinder", 0, 0, {{"length", "20"}}},
                       {"H1", "ToneHole", 100, 0, {{"radius", "0.4"}}},
                       {"Mid", "Cylinder", 200, 0, {}},
                       {"H2", "ToneHole", 300, 0, {{"state", "Closed"}}},
                       {"Foot", "Cylinder", 400, 0, {}}};
    document.Wires = {{"Tube", 0, "H1", 0}, {"H1", 0, "Mid", 0}, {"Mid", 0, "H2", 0},
                      {"H2", 0, "Foot", 0}};
    FingeringTable table;
    table.A4 = 442;
    // A row holds its name, its note, the register from 1 up, and the states of holes named by
    // their blocks. The note is a name or, with an empty name as in "high", a frequency in hertz.
    // A row need not list every hole: "F#3" sets only H2 and "high" none.
    table.Rows = {{"E3", {"E3", 0}, 1, {{"H1", "Closed"}, {"H2", "Closed"}}},
                  {"F#3", {"F#3", 0}, 1, {{"H2", "Open"}}},
                  {"high", {"", 612.5}, 2, {}}};
    document.Fingerings = table;
    return document;
}

TEST(CircuitFile, AFingeringTableIsWrittenAsVersionTwoAndReadsBack)
{
    CircuitDocument document = Woodwind();
    const std::string text = WriteCircuitFile(document);
    EXPECT_THAT(text, HasSubstr("\"version\": 2"));
    EXPECT_THAT(text, HasSubstr("\"note\": 612.5"));
    // The writer chose 2 because of the table, though the document did not ask for it. The reader
    // records the number found in the file, so the expected document gets it before the
    // comparison.
    document.Version = NewestCircuitFormatVersion;
    EXPECT_EQ(ReadCircuitFile(text), document);
    // A flute's table, played at the minima, and a table without rows.
    document.Fingerings->Resonance = SoundingExtremum::Minimum;
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
    // A table without rows is not the same as no table: it must come back as an empty table with
    // its tuning and resonance.
    document.Fingerings->Rows.clear();
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
}

TEST(CircuitFile, ACircuitWithoutFingeringsIsWrittenAsVersionOne)
{
    CircuitDocument document = Woodwind();
    document.Fingerings.reset();
    const std::string text = WriteCircuitFile(document);
    EXPECT_THAT(text, HasSubstr("\"version\": 1"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("fingerings")));
    EXPECT_EQ(ReadCircuitFile(text), document);
}

TEST(CircuitFile, AVersionTwoFileWithoutFingeringsReadsBackAsTheSameCircuit)
{
    CircuitDocument document = Woodwind();
    document.Fingerings.reset();
    std::string text = WriteCircuitFile(document);
    // 12 is the length of the piece replaced, quotes and digit included. The result is a file that
    // claims version 2 without holding anything that requires it.
    text.replace(text.find("\"version\": 1"), 12, "\"version\": 2");
    const CircuitDocument read = ReadCircuitFile(text);
    EXPECT_EQ(read.Version, 2);
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(read)), read);
}

// The woodwind with a weight on one fingering and two free parameters.
CircuitDocument WoodwindToOptimise()
{
    CircuitDocument document = Woodwind();
    // Only the row "F#3" gets a weight of its own, so the written text holds the field "weight"
    // once; the test below compares its first and last place to show that.
    document.Fingerings->Rows[1].Weight = 2.5;
    // Each entry is a block, a parameter, its min and its max. The reader wants a plain number
    // within the bounds: 20 lies in 1 to 40 and 0.4 in 0.1 to 0.6. The case BoundsWithoutTheValue
    // raises the first min to 25, which puts 20 outside.
    document.Optimise = OptimisationProblem{{{"Tube", "length", 1, 40}, {"H1", "radius", 0.1, 0.6}}};
    return document;
}

TEST(CircuitFile, AnOptimisationProblemIsWrittenAsVersionTwoAndReadsBack)
{
    CircuitDocument document = WoodwindToOptimise();
    document.Version = NewestCircuitFormatVersion;
    const std::string text = WriteCircuitFile(document);
    EXPECT_THAT(text, HasSubstr("\"weight\": 2.5"));
    // A weight of 1 is not written: a file that sets none reads as it was.
    EXPECT_EQ(text.find("\"weight\""), text.rfind("\"weight\""));
    EXPECT_EQ(ReadCircuitFile(text), document);
    // Without fingerings, the problem alone makes it version 2.
    document.Fingerings.reset();
    EXPECT_THAT(WriteCircuitFile(document), HasSubstr("\"version\": 2"));
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
    // An empty list of free parameters is still a problem: reading gives it back instead of
    // dropping it.
    document.Optimise->Free.clear();
    EXPECT_EQ(ReadCircuitFile(WriteCircuitFile(document)), document);
}

// The whole text has to be one finite number; blanks around it are allowed. "12 - S1.length"
// begins with a number and "1e999" looks like one, but both give nullopt. The reader makes the
// same distinction when it refuses a free parameter whose value is an expression.
TEST(CircuitFile, PlainNumbersAreToldFromExpressions)
{
    EXPECT_EQ(PlainNumber("12.5"), 12.5);
    EXPECT_EQ(PlainNumber(" -3e-2 "), -0.03);
    for (const char* text : {"", "12 - S1.length", "2*3", "S1.length", "inf", "nan", "1e999", "Open"})
        EXPECT_EQ(PlainNumber(text), std::nullopt) << text;
}

// The optimisable woodwind's file with one piece of text replaced.
std::string BrokenProblem(const std::string& from, const std::string& to)
{
    // Only the first match is replaced, so the piece has to be long enough to hit the intended
    // field. If it is not found, EXPECT_NE names it in the output, and replace then throws
    // std::out_of_range because npos lies beyond the text.
    std::string text = WriteCircuitFile(WoodwindToOptimise());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(CircuitFile, HoleStatesAreReadInAnyLetterCase)
{
    std::string text = WriteCircuitFile(Woodwind());
    text.replace(text.find("\"Closed\""), 8, "\"closed\"");
    EXPECT_EQ(ReadCircuitFile(text).Fingerings->Rows[0].Holes[0].State, "Closed");
}

// A valid file with one piece of text replaced.
std::string Broken(const std::string& from, const std::string& to)
{
    // The first match decides which block is damaged: both Bell and Hole have "left": 140, and
    // removing that piece takes it from Bell, the earlier one, which is why BlockWithoutLeft
    // expects blocks[1].
    std::string text = WriteCircuitFile(SmallCircuit());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The woodwind's file with one piece of text replaced.
std::string BrokenWoodwind(const std::string& from, const std::string& to)
{
    // This file has a fingering table but no weights and no optimisation problem, so its refusals
    // concern the table. The piece "H2": "Open" occurs just in the second row, hence
    // fingerings.rows[1] in those messages.
    std::string text = WriteCircuitFile(Woodwind());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// One file to refuse, with the pieces its message has to contain. They may stand in any order and
// the rest of the wording is free, so a message can be reworded as long as it still names the
// place and the cause.
struct Refusal
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    std::vector<std::string> message; // pieces the message must hold
};

// GoogleTest finds this through the namespace of Refusal and prints the parameter with it. Without
// it a failure would show the bytes of the struct; the text itself would be no help either, as
// some cases hold 200000 brackets.
void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class CircuitFileRefusal : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(CircuitFileRefusal, SaysWhatAndWhere)
{
    // The exception is caught by hand because its message is checked as well. One of another type
    // passes this handler, and GoogleTest then reports the test as failed.
    try {
        ReadCircuitFile(GetParam().text);
        FAIL() << "read without complaint";
    } catch (const CircuitFileError& error) {
        // Each piece is checked on its own, so one run lists all that are missing. The limit of
        // 500 below is close: TopBeyondADouble expects a number of 401 characters in full, which
        // leaves at most 98 for the rest of its message.
        for (const std::string& piece : GetParam().message)
            EXPECT_THAT(error.what(), HasSubstr(piece));
        // An offending text is quoted in part: a message stays readable whatever the file holds.
        EXPECT_LT(std::string(error.what()).size(), 500u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CircuitFileRefusal,
    ::testing::Values(
        Refusal{"BoreList", "0 1.2\n10 1.3\n", {"not a Kalvori circuit file"}},
        Refusal{"Empty", "", {"not a Kalvori circuit file"}},
        Refusal{"OtherJson", "{\"name\": \"x\"}", {"not a Kalvori circuit file", "\"format\""}},
        Refusal{"OtherFormat",
                Broken("\"kalvori-circuit\"", "\"kalvori-plot\""),
                {"not a Kalvori circuit file"}},
        Refusal{"Truncated",
                WriteCircuitFile(SmallCircuit()).substr(0, 300),
                {"truncated or malformed", "line ", "column "}},
        Refusal{"MissingComma",
                Broken("\"version\": 1,", "\"version\": 1"),
                {"truncated or malformed", "line 4"}},
        Refusal{"VersionBeyondADouble",
                Broken("\"version\": 1", "\"version\": 1e999"),
                {"number beyond the range of a double", "line 3, column ", "1e999"}},
        Refusal{"TopBeyondADouble",
                Broken("\"top\": 160", "\"top\": -" + std::string(400, '9')),
                {"number beyond the range of a double", "line ", "-" + std::string(400, '9')}},
        Refusal{"BoreListBeyondADouble", "1e999 0\n", {"not a Kalvori circuit file"}},
        Refusal{"NewerVersion",
                Broken("\"version\": 1", "\"version\": 3"),
                {"format version 3", "newer Kalvori", "up to 2"}},
        Refusal{"VersionZero", Broken("\"version\": 1", "\"version\": 0"), {"version 0"}},
        Refusal{"VersionAsText",
                Broken("\"version\": 1", "\"version\": \"1\""),
                {"\"version\"", "not a whole number"}},
        Refusal{
            "NoBlocks", Broken("\"blocks\"", "\"blocs\""), {"(top level)", "no field \"blocks\""}},
        Refusal{"SimulatorNotObject",
                Broken("\"simulator\": {", "\"simulator\": [{"),
                {"truncated or malformed"}},
        Refusal{"SettingAsNumber",
                Broken("\"LowerFrequencyLimit\": \"20\"", "\"LowerFrequencyLimit\": 20"),
                {"\"simulator\"", "\"LowerFrequencyLimit\"", "not a text"}},
        Refusal{"SnapAsNumber",
                Broken("\"snapToGrid\": true", "\"snapToGrid\": 1"),
                {"\"snapToGrid\"", "not true or false"}},
        Refusal{"BlockWithoutLeft",
                Broken("\"left\": 140,", ""),
                {"blocks[1] (\"Bell\")", "no field \"left\""}},
        Refusal{"BlockWithFractionalTop",
                Broken("\"top\": 160", "\"top\": 160.5"),
                {"blocks[2] (\"Hole\")", "\"top\"", "not a whole number"}},
        Refusal{"BlockLeftOfTheCanvas",
                Broken("\"left\": 40", "\"left\": -40"),
                {"blocks[0] (\"Cyl\")", "\"left\"", "out of the range"}},
        Refusal{"NestedDeeply",
                Broken("\"snapToGrid\"", "\"extra\": " + std::string(100000, '[') +
                                             std::string(100000, ']') + ", \"snapToGrid\""),
                {"nests lists and objects more than 64 deep"}},
        Refusal{"ListNestedDeeply", std::string(100000, '[') + std::string(100000, ']'),
                {"not a Kalvori circuit file"}},
        Refusal{"ParameterTwice",
                Broken("\"radius\": \"0.7\"", "\"radius\": \"0.7\", \"radius\": \"9\""),
                {"the field \"radius\" twice in one object"}},
        Refusal{"BlocksTwice",
                Broken("\"snapToGrid\"", "\"blocks\": [], \"snapToGrid\""),
                {"the field \"blocks\" twice in one object"}},
        Refusal{"BlockFarRightOfTheCanvas",
                Broken("\"left\": 40", "\"left\": 2147483630"),
                {"blocks[0] (\"Cyl\")", "\"left\"", "out of the range 0 to 1048576"}},
        Refusal{"BlockJustBelowTheCanvas",
                Broken("\"top\": 160", "\"top\": 1048577"),
                {"blocks[2] (\"Hole\")", "\"top\"", "out of the range 0 to 1048576"}},
        Refusal{"BlockNameAsNumber",
                Broken("\"name\": \"Hole\"", "\"name\": 3"),
                {"blocks[2]", "\"name\"", "not a text"}},
        Refusal{"EmptyBlockName",
                Broken("\"name\": \"Hole\"", "\"name\": \"\""),
                {"blocks[2]", "empty name"}},
        Refusal{"LongBlockName",
                Broken("\"Unset\"", "\"" + std::string(101, 'x') + "\""),
                {"blocks[4]", "longer than 100 characters"}},
        Refusal{"ParameterAsNumber",
                Broken("\"radius\": \"0.7\"", "\"radius\": 0.7"),
                {"blocks[0] (\"Cyl\")", "\"radius\"", "not a text"}},
        Refusal{"ZeroCharacterInValue",
                Broken("\"radius\": \"0.7\"", "\"radius\": \"0.7\\u0000 5\""),
                {"blocks[0] (\"Cyl\")", "\"radius\"", "zero character"}},
        Refusal{"ZeroCharacterInSetting",
                Broken("\"LowerFrequencyLimit\": \"20\"", "\"LowerFrequencyLimit\": \"2\\u00000\""),
                {"(top level)", "\"LowerFrequencyLimit\"", "zero character"}},
        Refusal{"ZeroCharacterInBlockName",
                Broken("\"name\": \"Hole\"", "\"name\": \"Ho\\u0000le\""),
                {"blocks[2]", "\"name\"", "zero character"}},
        Refusal{"TwoAssignmentsInAValue",
                Broken("\"radius\": \"0.7\"", "\"radius\": \"0.7; Temperature = 90\""),
                {"blocks[0] (\"Cyl\")", "\"radius\"", "one expression", "\";\""}},
        Refusal{"AssignmentInAParameterName",
                Broken("\"radius\": \"0.7\"", "\"length = 30; Cyl.radius\": \"0.7\""),
                {"blocks[0] (\"Cyl\")", "\"length = 30; Cyl.radius\"", "not a parameter name"}},
        Refusal{"AssignmentInASettingName",
                Broken("\"LowerFrequencyLimit\": \"20\"", "\"Temperature = 90; Losses\": \"1\""),
                {"(top level)", "not a parameter name"}},
        Refusal{"LongNameQuotedInPart",
                Broken("\"radius\": \"0.7\"", "\"" + std::string(100000, 'r') + "=\": \"0.7\""),
                {"blocks[0] (\"Cyl\")", "not a parameter name", std::string(40, 'r') + "..."}},
        Refusal{"ZeroCharacterAfterTheObject",
                WriteCircuitFile(SmallCircuit()) + std::string(1, '\0') + "garbage",
                {"truncated or malformed"}},
        Refusal{"FingeringsInVersionOne",
                BrokenWoodwind("\"version\": 2", "\"version\": 1"),
                {"(top level)", "fingering table", "version 1"}},
        Refusal{"FingeringOfAnUnknownBlock",
                BrokenWoodwind("\"H2\": \"Open\"", "\"H9\": \"Open\""),
                {"fingerings.rows[1] (\"F#3\")", "\"H9\"", "no block of the circuit"}},
        Refusal{"FingeringOfAPipe",
                BrokenWoodwind("\"H2\": \"Open\"", "\"Mid\": \"Open\""),
                {"fingerings.rows[1] (\"F#3\")", "\"Mid\"", "not a ToneHole block"}},
        Refusal{"HoleHalfOpen",
                BrokenWoodwind("\"H2\": \"Open\"", "\"H2\": \"Half\""),
                {"fingerings.rows[1] (\"F#3\")", "\"H2\"", "neither \"Open\" nor \"Closed\""}},
        Refusal{"NoteThatIsNoNote",
                BrokenWoodwind("\"note\": \"F#3\"", "\"note\": \"Fis3\""),
                {"fingerings.rows[1] (\"F#3\")", "note name", "frequency in hertz"}},
        Refusal{"NegativeFrequency",
                BrokenWoodwind("\"note\": 612.5", "\"note\": -612.5"),
                {"fingerings.rows[2] (\"high\")", "greater than 0"}},
        Refusal{"RegisterZero",
                BrokenWoodwind("\"register\": 2", "\"register\": 0"),
                {"fingerings.rows[2] (\"high\")", "register below 1"}},
        Refusal{"TwoFingeringsOfOneName",
                BrokenWoodwind("\"name\": \"high\"", "\"name\": \"E3\""),
                {"fingerings.rows[2] (\"E3\")", "name of fingerings.rows[0]"}},
        Refusal{"TuningOfZero",
                BrokenWoodwind("\"a4\": 442.0", "\"a4\": 0"),
                {"fingerings", "\"a4\"", "greater than 0"}},
        Refusal{"SoundingAtAKnee",
                BrokenWoodwind("\"resonance\": \"peak\"", "\"resonance\": \"knee\""),
                {"fingerings", "\"resonance\"", "neither \"peak\" nor \"minimum\""}},
        Refusal{"ParametersWithoutPrototype",
                Broken("\"prototype\": \"\",\n      \"left\": 0,\n      \"top\": 0,\n      "
                       "\"parameters\": {}",
                       "\"prototype\": \"\",\n      \"left\": 0,\n      \"top\": 0,\n      "
                       "\"parameters\": {\"length\": \"1\"}"),
                {"blocks[4] (\"Unset\")", "parameters but no prototype"}},
        Refusal{"BlockNotObject",
                Broken("\"blocks\": [", "\"blocks\": [7, "),
                {"blocks[0]", "not a JSON object"}},
        Refusal{"TwoBlocksOfOneName",
                Broken("\"name\": \"Hole\"", "\"name\": \"Cyl\""),
                {"blocks[0] and blocks[2]", "both named \"Cyl\""}},
        Refusal{"WireToUnknownBlock",
                Broken("\"to\": \"End\"", "\"to\": \"Ende\""),
                {"wires[2]", "names no block", "\"Ende\""}},
        Refusal{"WireFromUnknownOutput",
                Broken("\"output\": 0,\n      \"to\": \"Bell\"", "\"output\": 1,\n      \"to\": "
                                                                 "\"Bell\""),
                {"wires[1] (\"Cyl\" output 1 to \"Bell\" input 0)", "output port"}},
        Refusal{"WireToUnknownInput",
                Broken("\"to\": \"End\",\n      \"input\": 0", "\"to\": \"End\",\n      "
                                                               "\"input\": 3"),
                {"wires[2]", "input port"}},
        Refusal{"InputWiredTwice",
                Broken("\"to\": \"Hole\"", "\"to\": \"Bell\""),
                {"wires[1]", "already wired by wires[0]", "takes one wire"}},
        Refusal{"WireToItself",
                Broken("\"from\": \"Bell\"", "\"from\": \"End\""),
                {"wires[2] (\"End\" output 0 to \"End\" input 0)", "to itself"}},
        Refusal{"WireWithoutTo", Broken("\"to\": \"End\",", ""), {"wires[2]", "no field \"to\""}},
        Refusal{"ProblemInVersionOne",
                [] {
                    // Built step by step, not with BrokenProblem, because the table has to go
                    // first: a version 1 file with a table is refused as well, and the message
                    // could then speak of the table instead of the problem.
                    CircuitDocument document = WoodwindToOptimise();
                    document.Fingerings.reset();
                    // With the table gone, the optimisation problem alone makes the writer put
                    // version 2, which the next step needs to find in the text.
                    std::string text = WriteCircuitFile(document);
                    return text.replace(text.find("\"version\": 2"), 12, "\"version\": 1");
                }(),
                {"(top level)", "optimisation problem", "version 1"}},
        Refusal{"NegativeWeight",
                BrokenProblem("\"weight\": 2.5", "\"weight\": -1"),
                {"fingerings.rows[1] (\"F#3\")", "weight", "0 or more"}},
        Refusal{"FreeExpression",
                BrokenProblem("\"length\": \"20\"", "\"length\": \"30 - 2*H1.radius\""),
                {"optimise.free[0] (\"Tube.length\")", "\"30 - 2*H1.radius\"", "not a number",
                 "expression"}},
        Refusal{"FreeOfAnUnknownBlock",
                BrokenProblem("\"block\": \"H1\"", "\"block\": \"H9\""),
                {"optimise.free[1] (\"H9.radius\")", "no block of the circuit"}},
        Refusal{"FreeOfAnUnknownParameter",
                BrokenProblem("\"parameter\": \"radius\"", "\"parameter\": \"height\""),
                {"optimise.free[1] (\"H1.height\")", "\"height\"", "does not give"}},
        Refusal{"BoundsWithoutTheValue",
                BrokenProblem("\"min\": 1.0", "\"min\": 25"),
                {"optimise.free[0] (\"Tube.length\")", "is 20", "outside its bounds 25 to 40"}},
        Refusal{"MinNotBelowMax",
                BrokenProblem("\"min\": 0.1", "\"min\": 0.6"),
                {"optimise.free[1] (\"H1.radius\")", "min that is not below its max"}},
        Refusal{"BoundAsText",
                BrokenProblem("\"max\": 40.0", "\"max\": \"40\""),
                {"optimise.free[0]", "\"max\"", "not a number"}},
        Refusal{"FreeNamedTwice",
                BrokenProblem("\"block\": \"H1\",\n        \"parameter\": \"radius\"",
                              "\"block\": \"Tube\",\n        \"parameter\": \"length\""),
                {"optimise.free[1] (\"Tube.length\")", "parameter of optimise.free[0]"}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
} // namespace format
