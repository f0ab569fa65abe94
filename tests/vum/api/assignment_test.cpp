// The assignment language: valid texts set what they say; every failing text changes nothing
// and names the target and the reason; no expression outlives the element it names.
#include "vum_fixture.h"

#include <cmath>
#include <cstdlib>

namespace {

// Drives the assignment language through VUMSetParameter and reads the outcome back as numbers,
// definition strings and the last error message. The fixture holds a simulator with a cylinder, a
// cone and a termination, and the expected numbers rest on their defaults: Cyl.radius starts at
// 0.5 and LowerFrequencyLimit at 10. Tests of refused texts compare values from before and after
// the call, to show that nothing was left behind. A derived fixture runs its tests twice, once
// destroying an element that expressions refer to and once changing its model.
class AssignmentTest : public VumTest
{
protected:
    // The base class sets up first, because the elements are added to the simulator. Two tests
    // also call this inside a loop to start again, so it has to assign all three handles anew.
    void SetUp() override
    {
        VumTest::SetUp();
        cyl = Element("Cyl", "Cylinder");
        cone = Element("Cone", "Cone");
        term = Element("Term", "TerminationModel");
    }
    // Built on each call, so it holds the handles of the latest SetUp. The order is fixed, which
    // lets two snapshots taken from it be compared item by item.
    std::vector<VUMHandle> All() const { return {simulator, cyl, cone, term}; }

    VUMHandle cyl = nullptr, cone = nullptr, term = nullptr;
};

// One accepted text and the single parameter to look at afterwards. A text may assign more than
// that: the row that sets Cyl.length and Cyl.radius = 0.7 checks only the radius.
struct ValidCase
{
    const char* text;
    const char* object; // "Cyl", "Cone", "Term" or "" for the simulator
    const char* parameter;
    double number;
    // The expected spelling: the parameter's own name, " = ", then the value as written without
    // surrounding blanks or the semicolon. "Cyl.LENGTH = 3" is thus kept as "Cyl.length = 3",
    // while 1e3 stays 1e3 and is not turned into 1000.
    const char* definition;
};

TEST_F(AssignmentTest, ValidTextsSetValuesAndKeepExpressionsAsWritten)
{
    const ValidCase cases[] = {
        {"Cyl.length = 20", "Cyl", "length", 20, "Cyl.length = 20"},
        {"Cyl.length=20", "Cyl", "length", 20, "Cyl.length = 20"},
        {"  Cyl.length   =   20  ;", "Cyl", "length", 20, "Cyl.length = 20"},
        {"Cyl.length = 20; Cyl.radius = 0.7;", "Cyl", "radius", 0.7, "Cyl.radius = 0.7"},
        {"Cyl.length=10;Cyl.radius=0.5;", "Cyl", "radius", 0.5, "Cyl.radius = 0.5"},
        {"Cyl.length = 2*(3+4)", "Cyl", "length", 14, "Cyl.length = 2*(3+4)"},
        {"Cyl.length = sqrt(16) + _pi - _pi", "Cyl", "length", 4,
         "Cyl.length = sqrt(16) + _pi - _pi"},
        {"Cone.r2 = Cyl.radius*1.5", "Cone", "r2", 0.75, "Cone.r2 = Cyl.radius*1.5"},
        {"Cyl.radius = 1; Cone.r2 = Cyl.radius*1.5", "Cone", "r2", 1.5, "Cone.r2 = Cyl.radius*1.5"},
        {"Cone.r2 = Cyl.radius*1.5; Cyl.radius = 2", "Cone", "r2", 3, "Cone.r2 = Cyl.radius*1.5"},
        {"Cyl.length =  1.00000000000000E+0002;Cyl.radius =  5.00000000000000E-0001;", "Cyl",
         "length", 100, "Cyl.length = 1.00000000000000E+0002"},
        {"Cyl.LENGTH = 3", "Cyl", "length", 3, "Cyl.length = 3"},
        {"Cone.length = 0", "Cone", "length", 0, "Cone.length = 0"},
        {"LowerFrequencyLimit = 50", "", "LowerFrequencyLimit", 50, "LowerFrequencyLimit = 50"},
        {"HigherFrequencyLimit = 1e3", "", "HigherFrequencyLimit", 1000,
         "HigherFrequencyLimit = 1e3"},
        {"FrequencyStep = -1", "", "FrequencyStep", -1, "FrequencyStep = -1"},
        {"NumberOfModes = 4", "", "NumberOfModes", 4, "NumberOfModes = 4"},
        {"Temperature = -10", "", "Temperature", -10, "Temperature = -10"},
        {"Losses = 0", "", "Losses", 0, "Losses = 0"},
        {"HigherFrequencyLimit = LowerFrequencyLimit + 100", "", "HigherFrequencyLimit", 110,
         "HigherFrequencyLimit = LowerFrequencyLimit + 100"},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row needs the defaults back, since earlier rows change the radius that later ones
        // multiply. Tearing down first keeps the calls paired with the SetUp before the test and
        // the TearDown after it.
        TearDown();
        SetUp();
        const std::string name = c.object;
        // Chosen only after SetUp, which has just replaced the handles.
        VUMHandle object = name == "Cyl" ? cyl : name == "Cone" ? cone : simulator;
        VUMHandle assigned = VUMSetParameter(simulator, c.text);
        ASSERT_NE(assigned, nullptr) << LastError();
        EXPECT_DOUBLE_EQ(Number(object, c.parameter), c.number);
        EXPECT_EQ(Definition(object, c.parameter), c.definition);
    }
}

TEST_F(AssignmentTest, ReturnsTheDataPropertyOfTheLastAssignment)
{
    // The two assignments go to different elements, so the returned handle shows which of them it
    // stands for. It must equal the handle that a lookup of Cone.r1 gives, so handles to the same
    // property can be compared directly.
    VUMHandle assigned = VUMSetParameter(simulator, "Cyl.length = 3; Cone.r1 = 0.25");
    ASSERT_NE(assigned, nullptr) << LastError();
    EXPECT_EQ(assigned, VUMFindDataProperty(cone, "r1", nullptr));
    EXPECT_STREQ(VUMGetDefinitionString(assigned), "Cone.r1 = 0.25");
}

TEST_F(AssignmentTest, ListValueIsStoredInTheListsSpelling)
{
    // The word is matched without regard to case, but the definition takes the list's form:
    // "closed" is read back as "Closed".
    ASSERT_NE(VUMSetParameter(simulator, "Term.termination = closed"), nullptr) << LastError();
    EXPECT_EQ(Definition(term, "termination"), "Term.termination = Closed");
    ASSERT_NE(VUMSetParameter(simulator, "Term.termination=Reflecting;"), nullptr);
    EXPECT_EQ(Definition(term, "termination"), "Term.termination = Reflecting");
}

// One text that must be refused, with two fragments looked for separately in the message, so the
// wording between them is free to change.
struct FailingCase
{
    const char* text;
    const char* target; // must appear in the message
    const char* reason; // must appear in the message
};

TEST_F(AssignmentTest, FailingTextsChangeNothingAndNameTargetAndReason)
{
    // Gives the rows an expression to disturb. It also makes "Cyl.radius = Cone.r2" circular, as
    // Cone.r2 already depends on Cyl.radius.
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = Cyl.radius*2"), nullptr);
    const FailingCase cases[] = {
        {"Foo.length = 1", "Foo.length", "no element named \"Foo\""},
        {"Cyl.lenght = 1", "Cyl.lenght", "no parameter \"lenght\""},
        {"Lower = 1", "Lower", "no parameter"},
        {"Cyl.length 20", "Cyl.length 20", "target = value"},
        {"= 5", "= 5", "names no parameter"},
        {"Cyl.length = ", "Cyl.length", "no value"},
        {"Cyl.length=;Cyl.radius=0.5;", "Cyl.length", "no value"},
        {"Cyl.length = 2*(3", "Cyl.length", "cannot be read"},
        {"Cyl.length = 1.5.3", "Cyl.length", "cannot be read"},
        {"Cyl.length = a=3", "Cyl.length", "\"=\""},
        {"Cyl.radius = -1", "Cyl.radius", "out of range"},
        {"Cyl.length = 5; Cyl.radius = -1", "Cyl.radius", "out of range"},
        // Of several faults, the text's first is named, whatever the parameters' order in memory.
        {"Cyl.radius = -1; Cone.length = -1", "Cyl.radius", "out of range"},
        {"Cone.length = -1; Cyl.radius = -1", "Cone.length", "out of range"},
        {"Cyl.length = 1/0", "Cyl.length", "not a finite number"},
        {"NumberOfModes = 2.5", "NumberOfModes", "whole number"},
        {"NumberOfModes = 65", "NumberOfModes", "out of range"},
        {"NumberOfModes = 0", "NumberOfModes", "out of range"},
        {"Losses = 2", "Losses", "out of range"},
        {"Temperature = 200", "Temperature", "out of range"},
        {"LowerFrequencyLimit = 1/0", "LowerFrequencyLimit", "not a finite number"},
        {"Term.termination = Open", "Term.termination", "not one of"},
        {"Cyl.length = Cone.length; Cone.length = Cyl.length", "Cyl.length", "circular reference"},
        {"Cyl.length = Cyl.length + 1", "Cyl.length", "circular reference"},
        {"Cyl.radius = Cone.r2", "Cyl.radius", "circular reference"},
        {"Cyl.length = Nope.length", "Cyl.length", "no element named \"Nope\""},
        {"Cyl.length = Cyl.depth", "Cyl.length", "no parameter \"depth\""},
        {"Cyl.length = 1e", "Cyl.length", "\"1e\""},
        {"Cyl.length = Term.termination", "Cyl.length", "not a number"},
        {"Cyl.radius = 2; Cyl.length = 1e", "Cyl.length", "\"1e\""},
        {"Cyl.radius = -0.25", "Cyl.radius", "out of range"},
        {"", "", "no assignment"},
        {" ; ;", "", "no assignment"},
    };
    // Taken once, after the expression above is in place. The fixture is not set up again between
    // rows, so every refusal has to leave the state fit for the next one.
    const std::vector<std::string> before = Definitions(All());
    const double radius = Number(cyl, "radius");
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VUMSetParameter(simulator, c.text), nullptr);
        const std::string message = LastError();
        EXPECT_NE(message.find(c.target), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // Matters most for texts that begin well: in "Cyl.length = 5; Cyl.radius = -1" the valid
        // length must be dropped along with the bad radius.
        EXPECT_EQ(Definitions(All()), before);
        EXPECT_EQ(Number(cyl, "radius"), radius);
        // The definition strings could all be intact while a computed number had moved, so the
        // numbers are checked as well: the radius stays 0.5 and Cone.r2 stays 0.5*2 = 1.
        EXPECT_EQ(Number(cone, "r2"), radius * 2);
    }
}

// A value of up to 1000 characters is read; a longer one is refused before the expression reader
// sees it (the reader's message, which quotes the value, once overran its buffer).
TEST_F(AssignmentTest, ValuesHoldAtMostAThousandCharacters)
{
    std::string ones; // "+1+1...": 998 characters
    for (int i = 0; i < 499; ++i)
        ones += "+1";
    struct Case
    {
        std::string value;
        double number; // 0: refused
    };
    // The cases sit on both sides of the limit. "10" and 998 characters make exactly 1000, worth
    // 10 + 499 = 509; "1", 998 and "+1" make 1001 and are refused. The last is far longer and
    // could not be read as an expression either, yet the message must be the one about length.
    const Case cases[] = {
        {"10" + ones, 509},
        {"1" + ones + "+1", 0},
        {"[" + std::string(3000, '1'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        // Read anew for each case, because the accepted one leaves 509 behind, and that is what
        // the refused ones must preserve.
        const double before = Number(cyl, "length");
        const VUMHandle result = VUMSetParameter(simulator, ("Cyl.length = " + c.value).c_str());
        if (c.number != 0) {
            ASSERT_NE(result, nullptr) << LastError();
            EXPECT_EQ(Number(cyl, "length"), c.number);
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_NE(LastError().find("Cyl.length: the value is longer than 1000 characters"),
                      std::string::npos)
                << LastError();
            EXPECT_EQ(Number(cyl, "length"), before);
        }
    }
}

// A chain of lengths, each one more than the next, is followed to its end up to 1000 references
// deep; a longer one is refused whole, however long (it once overflowed the stack).
TEST_F(AssignmentTest, ValuesLeadThroughAtMostAThousandReferences)
{
    // The number of references is one less than the number of cylinders: 1000 references run from
    // L0 to L1000.
    struct Case
    {
        int references;
        bool accepted;
    };
    for (const Case& c : {Case{1000, true}, Case{1001, false}, Case{20000, false}}) {
        SCOPED_TRACE(c.references);
        TearDown();
        SetUp();
        std::vector<VUMHandle> links;
        for (int i = 0; i <= c.references; ++i)
            links.push_back(Element(("L" + std::to_string(i)).c_str(), "Cylinder"));
        std::string text;
        // Each link refers to one that is assigned later in the same text, so the chain can be
        // resolved only once the whole text is known.
        for (int i = 0; i < c.references; ++i)
            text +=
                "L" + std::to_string(i) + ".length = L" + std::to_string(i + 1) + ".length + 1; ";
        text += "L" + std::to_string(c.references) + ".length = 1";
        const double before = Number(links.front(), "length"); // every cylinder's default
        const VUMHandle result = VUMSetParameter(simulator, text.c_str());
        if (c.accepted) {
            ASSERT_NE(result, nullptr) << LastError();
            // The last link is 1 and each reference adds 1, so 1000 references make L0 equal to
            // 1001.
            EXPECT_EQ(Number(links.front(), "length"), c.references + 1);
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_NE(LastError().find("more than 1000 references"), std::string::npos)
                << LastError();
            EXPECT_EQ(Number(links.front(), "length"), before);
            // The last link's own assignment is a plain 1 with no reference in it, but it must be
            // dropped with the rest.
            EXPECT_EQ(Number(links.back(), "length"), before);
        }
    }
}

// An assignment also has to suit the expressions that depend on its target. A radius of 3 is fine
// for Cyl, but would make Cone.r2 = 2 - 3 = -1, so the text is refused and the message names
// Cone.r2, which the text never mentions.
TEST_F(AssignmentTest, ChangeThatBreaksADependentParameterIsRefused)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = 2 - Cyl.radius"), nullptr) << LastError();
    EXPECT_EQ(VUMSetParameter(simulator, "Cyl.radius = 3"), nullptr);
    EXPECT_NE(LastError().find("Cone.r2"), std::string::npos) << LastError();
    EXPECT_EQ(Number(cyl, "radius"), 0.5);
    EXPECT_EQ(Number(cone, "r2"), 1.5);
}

TEST_F(AssignmentTest, DependentValuesFollowTheParametersTheyReferTo)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = Cyl.radius*3"), nullptr) << LastError();
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.radius = 0.25"), nullptr) << LastError();
    EXPECT_DOUBLE_EQ(Number(cone, "r2"), 0.75);
    // Only the number is computed again; the expression stays, so Cone.r2 goes on following the
    // radius.
    EXPECT_EQ(Definition(cone, "r2"), "Cone.r2 = Cyl.radius*3");
}

TEST_F(AssignmentTest, ABrokenReferenceElsewhereDoesNotBlockUnrelatedAssignments)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = Cyl.radius*3"), nullptr) << LastError();
    ASSERT_TRUE(VUMDestroyElement(simulator, cyl));
    EXPECT_NE(VUMSetParameter(simulator, "Cone.length = 7"), nullptr) << LastError();
    EXPECT_EQ(Number(cone, "length"), 7);
}

TEST_F(AssignmentTest, JoinedDefinitionStringsRestoreValuesAndExpressions)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 33; Cyl.radius = 0.4; "
                                         "Cone.r2 = Cyl.radius * 2 + 0.1; "
                                         "Term.termination = Unflanged; FrequencyStep = 0.5; "
                                         "HigherFrequencyLimit = 2000"),
              nullptr)
        << LastError();
    const std::vector<std::string> saved = Definitions(All());
    // Saved before the second text, while Cone.r2 is still an expression. The text has to carry
    // "Cyl.radius * 2 + 0.1" itself, not its result.
    const std::string undo = UndoText(All());

    ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 1; Cyl.radius = 0.9; Cone.r2 = 4; "
                                         "Term.termination = Closed; FrequencyStep = 3; "
                                         "HigherFrequencyLimit = 900"),
              nullptr);
    // Makes sure that the second text really changed something; otherwise the comparison after the
    // restore would prove nothing.
    ASSERT_NE(Definitions(All()), saved);

    ASSERT_NE(VUMSetParameter(simulator, undo.c_str()), nullptr) << LastError();
    EXPECT_EQ(Definitions(All()), saved);
    // 0.4*2 + 0.1, worked out from the restored radius and not from the 0.9 set in between.
    EXPECT_DOUBLE_EQ(Number(cone, "r2"), 0.9);
    EXPECT_DOUBLE_EQ(Number(cyl, "length"), 33);
}

// What an expression is left with when the element it names goes: destroyed, or given another
// model whose parameters start again from defaults.
struct LeavingCase
{
    // Becomes the ending of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool destroy; // false: the element becomes a TerminationModel instead
};

class ReferenceToLeavingElementTest : public AssignmentTest,
                                      public ::testing::WithParamInterface<LeavingCase>
{
protected:
    // Both ways must have the same effect on expressions that name the element. After a change of
    // model the element keeps its handle, but the parameters referred to are gone. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void Leave(VUMHandle element)
    {
        if (GetParam().destroy)
            ASSERT_TRUE(VUMDestroyElement(simulator, element)) << LastError();
        else
            ASSERT_EQ(VUMChangeElementModel(simulator, element, "TerminationModel"), element)
                << LastError();
    }
};

TEST_P(ReferenceToLeavingElementTest, ExpressionBecomesItsValueAsANumberThatReadsBackExactly)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.radius = 0.7; Cone.r2 = Cyl.radius*3; "
                                         "Cone.r1 = Cone.r2 - Cyl.radius; "
                                         "HigherFrequencyLimit = 1000*Cyl.radius"),
              nullptr)
        << LastError();
    const double r2 = Number(cone, "r2"), r1 = Number(cone, "r1");
    const double limit = Number(simulator, "HigherFrequencyLimit");
    // Guards the choice of numbers: 0.7*3 comes out just below 2.1, so a definition rounded to
    // "2.1" would read back as another double and fail the exact comparisons below.
    ASSERT_NE(r2, 2.1) << "0.7*3 is not the double nearest 2.1: the number must keep every digit";

    Leave(cyl);

    EXPECT_EQ(Number(cone, "r2"), r2);
    EXPECT_EQ(Number(cone, "r1"), r1);
    EXPECT_EQ(Number(simulator, "HigherFrequencyLimit"), limit);
    const std::string r2Definition = Definition(cone, "r2");
    ASSERT_EQ(r2Definition.rfind("Cone.r2 = ", 0), 0u) << r2Definition;
    // "Cone.r2 = " is 10 characters long, so the number starts at offset 10. "HigherFrequencyLimit
    // = " takes 23 in the same way.
    EXPECT_EQ(std::strtod(r2Definition.c_str() + 10, nullptr), r2) << r2Definition;
    // strtod stops quietly at the first character it cannot use, so this check makes sure that
    // nothing but a number follows the equals sign.
    EXPECT_EQ(r2Definition.find_first_not_of("0123456789.e+-", 10), std::string::npos)
        << r2Definition;
    EXPECT_EQ(std::strtod(Definition(simulator, "HigherFrequencyLimit").c_str() + 23, nullptr),
              limit);
    // Cone.r1 named Cyl too: it is a number now, no longer following Cone.r2.
    EXPECT_EQ(std::strtod(Definition(cone, "r1").c_str() + 10, nullptr), r1);
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = 5"), nullptr) << LastError();
    EXPECT_EQ(Number(cone, "r1"), r1);
}

// B follows C and A follows B: a link of the chain that goes takes with it only the
// expressions that named it.
TEST_P(ReferenceToLeavingElementTest, OnlyTheExpressionsNamingTheElementChange)
{
    VUMHandle a = Element("A", "Cylinder"), b = Element("B", "Cylinder");
    VUMHandle c = Element("C", "Cylinder");
    ASSERT_NE(VUMSetParameter(simulator, "C.length = 4.2; B.length = C.length*2; "
                                         "A.length = B.length + 1; A.radius = A.length/10; "
                                         "Cone.r2 = Cone.r1*1.5"),
              nullptr)
        << LastError();

    Leave(c);
    // Doubling a double is exact, so 4.2*2 is the very double that 8.4 reads as, and the short
    // spelling loses nothing.
    EXPECT_EQ(Number(b, "length"), 8.4);
    EXPECT_EQ(Definition(b, "length"), "B.length = 8.4");
    EXPECT_EQ(Definition(a, "length"), "A.length = B.length + 1");
    EXPECT_EQ(Definition(a, "radius"), "A.radius = A.length/10");
    EXPECT_EQ(Definition(cone, "r2"), "Cone.r2 = Cone.r1*1.5");
    ASSERT_NE(VUMSetParameter(simulator, "B.length = 10"), nullptr) << LastError();
    EXPECT_EQ(Number(a, "length"), 11) << "A still follows B";

    Leave(b);
    // Now A.length loses its expression, with the value it had last: 10 + 1 = 11. A.radius names
    // only A, so it keeps its expression and gives 11/10.
    EXPECT_EQ(Definition(a, "length"), "A.length = 11");
    EXPECT_EQ(Definition(a, "radius"), "A.radius = A.length/10");
    EXPECT_EQ(Number(a, "radius"), 1.1);
}

// Whatever is left can be written out and read in again: no expression names what is gone.
TEST_P(ReferenceToLeavingElementTest, JoinedDefinitionStringsAreAcceptedAfterwards)
{
    ASSERT_NE(VUMSetParameter(simulator, "Cyl.radius = 0.3; Cone.r2 = Cyl.radius*3; "
                                         "Cone.length = Cyl.length + Cone.r2"),
              nullptr)
        << LastError();
    Leave(cyl);
    // Cyl is left out in both variants: its handle is either destroyed or belongs to an element
    // with another model's parameters.
    const std::vector<std::string> after = Definitions({simulator, cone, term});
    const std::string text = UndoText({simulator, cone, term});
    ASSERT_NE(VUMSetParameter(simulator, text.c_str()), nullptr) << LastError();
    // Equal strings mean that the numbers written in place of expressions survive another round of
    // reading and writing unchanged.
    EXPECT_EQ(Definitions({simulator, cone, term}), after);
}

INSTANTIATE_TEST_SUITE_P(Elements, ReferenceToLeavingElementTest,
                         ::testing::Values(LeavingCase{"Destroyed", true},
                                           LeavingCase{"Remodelled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
