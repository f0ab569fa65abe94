// The object model: prototypes of the root object, simulator settings, elements with unique
// names and changeable models, circuits, and handles that stay checked across root lifetimes.
#include "vum_fixture.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using ObjectModelTest = VumTest;

// Null starts the walk, each handle passed back yields the next one, and null ends it. An object
// without properties gives an empty list, and so does a refused call, so callers compare the whole
// result.
std::vector<std::string> Names(VUMHandle object)
{
    std::vector<std::string> names;
    for (VUMHandle p = VUMGetDataProperties(object, nullptr); p;
         p = VUMGetDataProperties(object, p))
        names.push_back(VUMGetName(p));
    return names;
}

TEST_F(ObjectModelTest, RootListsThePrototypesWithTheirParametersInOrder)
{
    // Order counts here: prototypes are compared by position and parameter names as whole vectors,
    // so an extra, missing or moved entry fails.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"Cylinder", {"length", "radius"}},
        {"Cone", {"length", "r1", "r2"}},
        {"Besselhorn", {"length", "r1", "r2", "flare"}},
        {"BentCylinder", {"length", "radius", "bendradius"}},
        {"BentCone", {"length", "r1", "r2", "bendradius"}},
        {"BoreJump", {"r1", "r2"}},
        {"ToneHole", {"radius", "height", "state", "radiation"}},
        {"TerminationModel", {"termination"}},
    };
    // Parameters whose value is picked from a list. They carry no unit and do have a range, so the
    // checks for "cm", a positive default and a null range skip them.
    const std::vector<std::string> lists{"termination", "state", "radiation"};
    VUMHandle list = VUMFindProperty(root, "prototypeModels");
    ASSERT_NE(list, nullptr) << LastError();
    std::size_t index = 0;
    for (VUMHandle prototype = VUMGetObjects(list, nullptr); prototype;
         prototype = VUMGetObjects(list, prototype), ++index) {
        // Must stop the test rather than just record a failure, because a ninth prototype would
        // index past the end of the expected table on the next line.
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(VUMGetName(prototype), expected[index].first);
        EXPECT_STRNE(VUMGetShortDescription(prototype), "");
        EXPECT_EQ(Names(prototype), expected[index].second);
        for (VUMHandle p = VUMGetDataProperties(prototype, nullptr); p;
             p = VUMGetDataProperties(prototype, p)) {
            const std::string description = VUMGetShortDescription(p);
            const std::string name = VUMGetName(p);
            // The flare is a plain number, so its description has to say so instead of naming cm.
            // It is also left out of the checks on the default and the range.
            if (name == "flare")
                EXPECT_NE(description.find("dimensionless"), std::string::npos);
            else if (std::find(lists.begin(), lists.end(), name) == lists.end()) {
                EXPECT_NE(description.find("cm"), std::string::npos) << name;
                EXPECT_GT(VUMGetDouble(VUMGetValue(p)), 0) << name;
                EXPECT_EQ(VUMGetRange(p), nullptr);
            }
        }
    }
    // The loop also ends when the walk stops early or never starts. Only this count turns a short
    // list into a failure.
    EXPECT_EQ(index, expected.size());
}

TEST_F(ObjectModelTest, TerminationIsAListOfFourChoicesDefaultingToZorumski)
{
    VUMHandle term = Element("Term", "TerminationModel");
    VUMHandle property = VUMFindDataProperty(term, "termination", nullptr);
    VUMHandle range = VUMGetRange(property);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(VUMGetDatatype(range), 9);
    ASSERT_EQ(VUMGetLength(range), 4);
    // The order is part of the contract: a choice's position is the number its value reads as, so
    // "Closed" at index 3 reads as 3 in ListValueReadsAsTheIndexOfItsText.
    const char* choices[] = {"Reflecting", "Zorumski", "Unflanged", "Closed"};
    const std::string description = VUMGetShortDescription(property);
    for (int k = 0; k < 4; ++k) {
        EXPECT_STREQ(VUMGetString(range, k), choices[k]);
        EXPECT_NE(description.find(choices[k]), std::string::npos);
    }
    EXPECT_EQ(Definition(term, "termination"), "Term.termination = Zorumski");
}

TEST_F(ObjectModelTest, SimulatorOffersItsSettingsInOrderWithDefaults)
{
    const std::vector<std::pair<std::string, double>> expected{
        {"LowerFrequencyLimit", 10}, {"HigherFrequencyLimit", 1800},
        {"FrequencyStep", 2},        {"NumberOfModes", 1},
        {"Temperature", 20},         {"Losses", 1}};
    std::size_t index = 0;
    for (VUMHandle p = VUMGetDataProperties(simulator, nullptr); p;
         p = VUMGetDataProperties(simulator, p), ++index) {
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(VUMGetName(p), expected[index].first);
        EXPECT_EQ(VUMGetDouble(VUMGetValue(p)), expected[index].second);
        // The cast to int gives "HigherFrequencyLimit = 1800" instead of "1800.000000", which
        // works because the defaults in the table are whole numbers. Settings of the simulator
        // have no owner prefix, unlike "Con.length = 10" of an element.
        EXPECT_EQ(VUMGetDefinitionString(p),
                  expected[index].first + " = " + std::to_string(int(expected[index].second)));
        EXPECT_STRNE(VUMGetShortDescription(p), "");
    }
    EXPECT_EQ(index, expected.size());
}

TEST_F(ObjectModelTest, ElementParametersStartFromThePrototypeDefaults)
{
    VUMHandle cone = Element("Con", "Cone");
    VUMHandle model = VUMGetModel(cone);
    EXPECT_STREQ(VUMGetName(model), "Cone");
    EXPECT_EQ(Names(model), (std::vector<std::string>{"length", "r1", "r2"}));
    EXPECT_EQ(Definition(cone, "length"), "Con.length = 10");
    // Looked up through the model handle, the parameter still carries the element's name, not the
    // name of the prototype "Cone".
    EXPECT_EQ(Definition(model, "r1"), "Con.r1 = 0.5");
}

TEST_F(ObjectModelTest, PrototypeNamesMatchExactlyFirstThenIgnoringCase)
{
    // No prototype has this spelling, so only the comparison that ignores case can find it. The
    // name read back is the prototype's own spelling, not the one asked for.
    VUMHandle element = Element("E", "cYLINDER");
    EXPECT_STREQ(VUMGetName(VUMGetModel(element)), "Cylinder");
    EXPECT_EQ(VUMCreateElement(simulator, "F", "Tube"), nullptr);
    EXPECT_NE(LastError().find("\"Tube\""), std::string::npos) << LastError();
}

TEST_F(ObjectModelTest, ElementNamesAreUniqueWithinTheirSimulator)
{
    VUMHandle a = Element("A", "Cylinder");
    VUMHandle b = Element("B", "Cone");
    EXPECT_EQ(VUMCreateElement(simulator, "A", "Cone"), nullptr);
    EXPECT_NE(LastError().find("already has an element named \"A\""), std::string::npos);
    EXPECT_FALSE(VUMChangeName(b, "A"));
    EXPECT_NE(LastError().find("\"A\""), std::string::npos);
    EXPECT_FALSE(VUMChangeName(b, ""));
    // The characters = and ; divide a parameter text such as "E.length = 42; E.radius = 0.3", so a
    // name holding either is refused, as are an empty name and one with a leading space.
    EXPECT_FALSE(VUMChangeName(b, "x=y"));
    EXPECT_FALSE(VUMChangeName(b, "x;y"));
    EXPECT_FALSE(VUMChangeName(b, " B"));
    // Five renames were refused by now, and none may have left a partial change behind.
    EXPECT_STREQ(VUMGetName(b), "B");
    EXPECT_TRUE(VUMChangeName(a, "A")) << "renaming to its own name is no clash";

    // Another simulator has its own names.
    VUMHandle other = VUMCreateSimulator("Other", "FrequencyDomain", "MultiModal");
    EXPECT_NE(VUMCreateElement(other, "A", "Cylinder"), nullptr) << LastError();
}

TEST_F(ObjectModelTest, AHugeNameOrTextIsQuotedInPart)
{
    // 10 << 20 is 10,485,760 characters, far beyond what a message may repeat.
    const std::string huge(10 << 20, 'x');
    // The calls are stored as functions so that each runs inside the loop, right before its
    // message is read. Made while the table is built, they would leave only the last error to look
    // at.
    struct Case
    {
        std::function<bool()> refused;
        std::string start; // the message's beginning, with the quoted part
    };
    const Case cases[] = {
        {[&] { return VUMCreateElement(simulator, (huge + ";").c_str(), "Cylinder") == nullptr; },
         "The element name \"" + std::string(60, 'x') + "...\" cannot be used"},
        {[&] { return VUMCreateElement(simulator, "Pipe", huge.c_str()) == nullptr; },
         "There is no prototype model named \"" + std::string(60, 'x') + "...\"."},
        {[&] { return VUMSetParameter(simulator, (huge + " = 1").c_str()) == nullptr; },
         std::string(100, 'x')},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.refused());
        const std::string message = LastError();
        // Only the beginning is compared. A message shorter than the expected start gives a
        // shorter substring and fails here without throwing.
        EXPECT_EQ(message.substr(0, c.start.size()), c.start);
        EXPECT_LE(message.size(), 1003u); // at most 1000 bytes of it, and "..."
    }
}

TEST_F(ObjectModelTest, RenamedElementIsAddressedByItsNewName)
{
    VUMHandle cyl = Element("Cyl", "Cylinder");
    ASSERT_TRUE(VUMChangeName(cyl, "Body"));
    EXPECT_STREQ(VUMGetName(cyl), "Body");
    EXPECT_EQ(Definition(cyl, "length"), "Body.length = 10");
    EXPECT_NE(VUMSetParameter(simulator, "Body.length = 12"), nullptr) << LastError();
    // The old name must not live on as an alias. As this call is refused, the 12 read below comes
    // from the assignment through "Body".
    EXPECT_EQ(VUMSetParameter(simulator, "Cyl.length = 12"), nullptr);
    EXPECT_EQ(Number(cyl, "length"), 12);
}

TEST_F(ObjectModelTest, ExpressionsFollowARenamedElement)
{
    VUMHandle cyl = Element("Cyl", "Cylinder");
    // "Cyl2" begins with the name about to change, so replacing plain text would turn it into
    // "Body2". Its term is multiplied by 0 and leaves the value of r2 alone.
    Element("Cyl2", "Cylinder");
    VUMHandle cone = Element("Cone", "Cone");
    ASSERT_NE(VUMSetParameter(simulator, "Cone.r2 = Cyl.radius*1.5 + Cyl2.radius*0; "
                                         "Cone.length = Cyl.length + 1.5e1"),
              nullptr)
        << LastError();
    ASSERT_TRUE(VUMChangeName(cyl, "Body"));
    EXPECT_EQ(Definition(cone, "r2"), "Cone.r2 = Body.radius*1.5 + Cyl2.radius*0");
    // The number keeps its spelling 1.5e1: a rename rewrites references only and does not reformat
    // the rest of the expression.
    EXPECT_EQ(Definition(cone, "length"), "Cone.length = Body.length + 1.5e1");
    ASSERT_NE(VUMSetParameter(simulator, "Body.radius = 2"), nullptr) << LastError();
    // 2 * 1.5 + Cyl2.radius * 0 = 3, so the expression is still linked to the renamed element and
    // not merely displayed with the new name.
    EXPECT_DOUBLE_EQ(Number(cone, "r2"), 3);
}

TEST_F(ObjectModelTest, ModelChangeKeepsHandleAndNameAndStartsFromNewDefaults)
{
    VUMHandle element = Element("E", "Cylinder");
    ASSERT_NE(VUMSetParameter(simulator, "E.length = 42"), nullptr);
    // Taken before the change so that the stale handle can be tried afterwards. It must then give
    // null, although the element's own handle stays valid.
    VUMHandle oldModel = VUMGetModel(element);
    EXPECT_EQ(VUMChangeElementModel(simulator, element, "Cone"), element);
    EXPECT_STREQ(VUMGetName(element), "E");
    EXPECT_STREQ(VUMGetName(VUMGetModel(element)), "Cone");
    // Both prototypes have a length, yet the 42 set above is not carried over; the value is back
    // at the default of 10.
    EXPECT_EQ(Number(element, "length"), 10);
    EXPECT_EQ(Definition(element, "r2"), "E.r2 = 1");
    EXPECT_EQ(VUMGetName(oldModel), nullptr) << "the old model is gone";
}

TEST_F(ObjectModelTest, FailedModelChangeLeavesTheElementAsItWas)
{
    VUMHandle element = Element("E", "Cylinder");
    // Values other than the defaults 10 and 0.5 are needed here, since a failed change that reset
    // the parameters would otherwise go unnoticed.
    ASSERT_NE(VUMSetParameter(simulator, "E.length = 42; E.radius = 0.3"), nullptr);
    VUMHandle model = VUMGetModel(element);
    const std::vector<std::string> before = Definitions({element});

    EXPECT_EQ(VUMChangeElementModel(simulator, element, "Trumpet"), nullptr);
    EXPECT_NE(LastError().find("\"Trumpet\""), std::string::npos) << LastError();
    // The same handle means that the old model was not replaced and then rebuilt.
    EXPECT_EQ(VUMGetModel(element), model);
    EXPECT_STREQ(VUMGetName(model), "Cylinder");
    EXPECT_EQ(Definitions({element}), before);

    VUMHandle other = VUMCreateSimulator("Other", "FrequencyDomain", "MultiModal");
    // "Cone" is a valid prototype, so the refusal can only come from the element belonging to a
    // different simulator.
    EXPECT_EQ(VUMChangeElementModel(other, element, "Cone"), nullptr);
    EXPECT_NE(LastError().find("another simulator"), std::string::npos) << LastError();
    EXPECT_EQ(VUMGetModel(element), model);
}

TEST_F(ObjectModelTest, CircuitRefusesToContainItselfAndElementsOfOtherSimulators)
{
    VUMHandle circuit = VUMCreateCircuit(simulator, "MainCircuit");
    EXPECT_FALSE(VUMAppendReference(circuit, circuit));
    EXPECT_NE(LastError().find("itself"), std::string::npos) << LastError();
    VUMHandle other = VUMCreateSimulator("Other", "FrequencyDomain", "MultiModal");
    VUMHandle foreign = VUMCreateElement(other, "X", "Cylinder");
    EXPECT_FALSE(VUMAppendReference(circuit, foreign));
    EXPECT_NE(LastError().find("another simulator"), std::string::npos) << LastError();
    EXPECT_TRUE(VUMAppendReference(circuit, nullptr)) << "an empty place is recorded";
    EXPECT_TRUE(VUMRemoveAllReferences(circuit));
}

TEST_F(ObjectModelTest, DestroyingASimulatorDestroysItsElementsAndCircuits)
{
    VUMHandle element = Element("E", "Cylinder");
    VUMHandle circuit = VUMCreateCircuit(simulator, "C");
    VUMHandle property = VUMFindDataProperty(element, "length", nullptr);
    ASSERT_TRUE(VUMDestroySimulator(simulator));
    // The property handle is included because destruction has to reach through the simulator and
    // the element down to the parameters.
    for (VUMHandle gone : {simulator, element, circuit, property}) {
        EXPECT_EQ(VUMGetName(gone), nullptr);
        EXPECT_NE(LastError().find("invalid handle"), std::string::npos);
    }
    // Gives the fixture's member a live simulator again in place of the destroyed handle.
    simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
}

TEST_F(ObjectModelTest, RootCanBeDestroyedAndMadeAgainRepeatedly)
{
    for (int round = 0; round < 3; ++round) {
        VUMHandle element = Element("E", "Cylinder");
        ASSERT_TRUE(VUMRootDestroy());
        EXPECT_EQ(VUMGetName(element), nullptr);
        EXPECT_EQ(VUMGetName(root), nullptr);
        VUMHandle fresh = VUMRootObject();
        ASSERT_NE(fresh, nullptr);
        // The new root must not reuse the old handle's value, or a stale handle would silently
        // address the new root.
        EXPECT_NE(fresh, root);
        EXPECT_EQ(VUMRootObject(), fresh) << "the root is a singleton";
        // The next round creates its element through these members, so both must be replaced
        // before the loop repeats.
        root = fresh;
        simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
        ASSERT_NE(VUMFindProperty(root, "prototypeModels"), nullptr);
    }
}

TEST_F(ObjectModelTest, WalkingWithAForeignPreviousObjectIsRefused)
{
    VUMHandle element = Element("E", "Cylinder");
    // A valid handle, only of another owner. The null returned below looks just like the end of a
    // walk, so the last error alone tells the two apart.
    VUMHandle foreign = VUMGetDataProperties(simulator, nullptr);
    EXPECT_EQ(VUMGetDataProperties(element, foreign), nullptr);
    EXPECT_NE(LastError().find("does not belong"), std::string::npos) << LastError();
}

TEST_F(ObjectModelTest, ListValueReadsAsTheIndexOfItsText)
{
    VUMHandle term = Element("T", "TerminationModel");
    ASSERT_NE(VUMSetParameter(simulator, "T.termination = Closed"), nullptr);
    EXPECT_EQ(Number(term, "termination"), 3);
    VUMHandle value = VUMGetValue(VUMFindDataProperty(term, "termination", nullptr));
    // The value is a single index, while the property's range has a length of 4.
    EXPECT_EQ(VUMGetLength(value), 1);
}

TEST_F(ObjectModelTest, LastErrorIsACopyThatOutlivesLaterFailures)
{
    EXPECT_EQ(VUMCreateElement(simulator, "E", "Nothing"), nullptr);
    const char* first = VUMGetLastErrorMessage();
    const std::string saved = first;
    EXPECT_EQ(VUMCreateElement(nullptr, "E", "Cylinder"), nullptr);
    // Compares the saved characters with what the pointer shows now, after a second failure but
    // before another read. The LastError call that follows is such a read, so the pointer must not
    // be used beyond this line.
    EXPECT_EQ(saved, first) << "the copy stays until the next read on this thread";
    EXPECT_NE(LastError().find("invalid handle"), std::string::npos);
    EXPECT_NE(LastError().find("VUMCreateElement"), std::string::npos);
}

TEST_F(ObjectModelTest, ClearedLastErrorTellsAFailedReadFromARealZero)
{
    ASSERT_NE(VUMSetParameter(simulator, "LowerFrequencyLimit = 0"), nullptr);
    VUMHandle lower = VUMGetValue(VUMFindDataProperty(simulator, "LowerFrequencyLimit", nullptr));

    // A failed read returns 0.0, the same as a limit really set to 0. A caller has to clear the
    // last error before reading and look at it afterwards.
    EXPECT_EQ(VUMGetDouble(nullptr), 0.0);
    EXPECT_STRNE(VUMGetLastErrorMessage(), "");
    VUMClearLastError();
    EXPECT_STREQ(VUMGetLastErrorMessage(), "");

    EXPECT_EQ(VUMGetDouble(lower), 0.0);
    EXPECT_STREQ(VUMGetLastErrorMessage(), "") << "a real zero leaves the last error empty";
    EXPECT_EQ(VUMGetLength(nullptr), 0);
    EXPECT_NE(LastError().find("VUMGetLength"), std::string::npos);
}

TEST_F(ObjectModelTest, VersionTextNamesTheVersionOfTheHeader)
{
    // Compares the text the library returns at run time with the macro compiled into this test, so
    // a header and library of different versions fail here.
    EXPECT_EQ(std::string(VUMGetVersion()), std::string("VUM ") + VUM_VERSION_STRING);
    // The string and the two numbers are separate macros and have to be changed together.
    EXPECT_EQ(std::string(VUM_VERSION_STRING),
              std::to_string(VUM_VERSION_MAJOR) + "." + std::to_string(VUM_VERSION_MINOR));
}

} // namespace
