/* Every entry point of the C interface, called with nil, destroyed and foreign handles, must
 * return its failure value, leave a message naming the problem, and not crash. Plain C, so
 * that the header and the boundary are exercised the way a C program uses them. */
#include <stdio.h>
#include <string.h>
#include <vum/vum.h>

static int failures = 0;

static void Expect(int condition, const char* what, int line)
{
    if (!condition) {
        printf("line %d: %s\n", line, what);
        ++failures;
    }
}

/* The last call failed with a message holding the expected fragment; the message is then
 * cleared by a harmless failing call of another kind so that the next check is independent. */
static void ExpectMessage(const char* fragment, int line)
{
    const char* message = VUMGetLastErrorMessage();
    if (!message || !strstr(message, fragment)) {
        printf("line %d: message \"%s\" lacks \"%s\"\n", line, message ? message : "(nil)",
               fragment);
        ++failures;
    }
    VUMCreateSimulator("reset", "reset", "reset"); /* leaves an unrelated message */
}

#define EXPECT_FAIL(call, fragment)                                                                \
    do {                                                                                           \
        Expect(!(call), #call " should fail", __LINE__);                                           \
        ExpectMessage(fragment, __LINE__);                                                         \
    } while (0)

#define EXPECT_ZERO_TRIPLE(call, fragment)                                                         \
    do {                                                                                           \
        VUMTriple t = call;                                                                        \
        Expect(t.frequency == 0 && t.re == 0 && t.im == 0, #call " should give zeros", __LINE__);  \
        ExpectMessage(fragment, __LINE__);                                                         \
    } while (0)

/* Calls every entry point that takes a handle with h in each handle position. */
static void CallEverything(VUMHandle h, const char* fragment)
{
    VUMTriple buffer[2];
    const double frequencies[2] = {100, 200};
    EXPECT_FAIL(VUMCreateElement(h, "E", "Cylinder"), fragment);
    EXPECT_FAIL(VUMChangeElementModel(h, h, "Cone"), fragment);
    EXPECT_FAIL(VUMChangeName(h, "X"), fragment);
    EXPECT_FAIL(VUMSetParameter(h, "LowerFrequencyLimit = 20"), fragment);
    EXPECT_FAIL(VUMCreateCircuit(h, "C"), fragment);
    EXPECT_FAIL(VUMDestroySimulator(h), fragment);
    EXPECT_FAIL(VUMDestroyElement(h, h), fragment);
    EXPECT_FAIL(VUMDestroyCircuit(h, h), fragment);
    EXPECT_FAIL(VUMAppendReference(h, NULL), fragment);
    EXPECT_FAIL(VUMRemoveAllReferences(h), fragment);
    EXPECT_FAIL(VUMInputImpedance(h), fragment);
    EXPECT_FAIL(VUMInputImpedanceAt(h, frequencies, 2, 0), fragment);
    EXPECT_FAIL(VUMFindProperty(h, "prototypeModels"), fragment);
    EXPECT_FAIL(VUMFindDataProperty(h, "length", NULL), fragment);
    EXPECT_FAIL(VUMGetObjects(h, NULL), fragment);
    EXPECT_FAIL(VUMGetDataProperties(h, NULL), fragment);
    EXPECT_FAIL(VUMGetModel(h), fragment);
    EXPECT_FAIL(VUMGetName(h), fragment);
    EXPECT_FAIL(VUMGetShortDescription(h), fragment);
    EXPECT_FAIL(VUMGetDefinitionString(h), fragment);
    EXPECT_FAIL(VUMGetRange(h), fragment);
    EXPECT_FAIL(VUMGetDatatype(h), fragment);
    EXPECT_FAIL(VUMGetLength(h), fragment);
    EXPECT_FAIL(VUMGetString(h, 0), fragment);
    EXPECT_FAIL(VUMGetValue(h), fragment);
    EXPECT_FAIL(VUMGetDouble(h) != 0.0, fragment);
    EXPECT_ZERO_TRIPLE(VUMGetTriple(h, 0), fragment);
    EXPECT_FAIL(VUMGetTriples(h, buffer, 2), fragment);
}

int main(void)
{
    VUMHandle root, simulator, element, circuit, model, property, value, range, list, prototype;
    VUMHandle handles[10];
    int i;
    char local = 0;

    /* Nil everywhere, including nil texts. */
    CallEverything(NULL, "invalid handle");
    EXPECT_FAIL(VUMCreateSimulator(NULL, "FrequencyDomain", "MultiModal"), "is nil");
    EXPECT_FAIL(VUMCreateSimulator("S", NULL, "MultiModal"), "is nil");
    EXPECT_FAIL(VUMCreateSimulator("S", "FrequencyDomain", NULL), "is nil");
    EXPECT_FAIL(VUMCreateSimulator("S", "TimeDomain", "MultiModal"), "TimeDomain");
    EXPECT_FAIL(VUMCreateSimulator("S", "FrequencyDomain", "Rays"), "Rays");

    /* Foreign values that were never handles of the library. */
    CallEverything((VUMHandle)&local, "invalid handle");
    CallEverything((VUMHandle)0x10, "invalid handle");

    /* Live objects of every kind, then the same handles after destruction. */
    root = VUMRootObject();
    simulator = VUMCreateSimulator("S", "FrequencyDomain", "MultiModal");
    element = VUMCreateElement(simulator, "T", "TerminationModel");
    circuit = VUMCreateCircuit(simulator, "C");
    model = VUMGetModel(element);
    property = VUMFindDataProperty(element, "termination", NULL);
    value = VUMGetValue(property);
    range = VUMGetRange(property);
    list = VUMFindProperty(root, "prototypeModels");
    prototype = VUMGetObjects(list, NULL);
    Expect(root && simulator && element && circuit && model && property && value && range && list &&
               prototype,
           "live objects are made", __LINE__);

    /* Nil texts with live handles. */
    EXPECT_FAIL(VUMCreateElement(simulator, NULL, "Cylinder"), "is nil");
    EXPECT_FAIL(VUMCreateElement(simulator, "E", NULL), "is nil");
    EXPECT_FAIL(VUMChangeElementModel(simulator, element, NULL), "is nil");
    EXPECT_FAIL(VUMChangeName(element, NULL), "is nil");
    EXPECT_FAIL(VUMSetParameter(simulator, NULL), "is nil");
    EXPECT_FAIL(VUMCreateCircuit(simulator, NULL), "is nil");
    EXPECT_FAIL(VUMFindProperty(root, NULL), "is nil");
    EXPECT_FAIL(VUMFindDataProperty(simulator, NULL, NULL), "is nil");
    EXPECT_FAIL(VUMGetString(range, -1), "index");
    EXPECT_FAIL(VUMGetString(range, 4), "index");
    EXPECT_FAIL(VUMChangeElementModel(simulator, NULL, "Cone"), "invalid handle");
    EXPECT_FAIL(VUMDestroyElement(simulator, NULL), "invalid handle");
    EXPECT_FAIL(VUMDestroyCircuit(simulator, NULL), "invalid handle");
    /* Lists of frequencies the calculation cannot take. */
    {
        const double increasing[2] = {100, 200}, decreasing[2] = {200, 100};
        EXPECT_FAIL(VUMInputImpedanceAt(circuit, NULL, 2, 0), "is nil");
        EXPECT_FAIL(VUMInputImpedanceAt(circuit, increasing, 0, 0), "count of frequencies");
        EXPECT_FAIL(VUMInputImpedanceAt(circuit, increasing, -1, 0), "count of frequencies");
        EXPECT_FAIL(VUMInputImpedanceAt(circuit, decreasing, 2, 0), "not above");
        EXPECT_FAIL(VUMInputImpedanceAt(element, increasing, 2, 0), "a circuit");
    }
    /* A handle of the wrong kind names what it is. */
    EXPECT_FAIL(VUMCreateElement(circuit, "E", "Cylinder"), "a circuit");

    Expect(VUMDestroySimulator(simulator), "the simulator is destroyed", __LINE__);
    handles[0] = simulator;
    handles[1] = element;
    handles[2] = circuit;
    handles[3] = model;
    handles[4] = property;
    handles[5] = value;
    handles[6] = range;
    for (i = 0; i < 7; ++i)
        CallEverything(handles[i], "invalid handle");

    Expect(VUMRootDestroy(), "the root is destroyed", __LINE__);
    CallEverything(root, "invalid handle");
    CallEverything(list, "invalid handle");
    CallEverything(prototype, "invalid handle");

    /* A new root is a new object: the old handle stays invalid. */
    Expect(VUMRootObject() != root, "a fresh root gets a fresh handle", __LINE__);
    CallEverything(root, "invalid handle");
    Expect(VUMRootDestroy(), "the second root is destroyed", __LINE__);

    if (failures)
        printf("%d failures\n", failures);
    else
        printf("all checks passed\n");
    return failures ? 1 : 0;
}
