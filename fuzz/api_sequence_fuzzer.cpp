// Fuzzes the C interface with sequences of calls on live, destroyed, nil and never-issued
// handles. Each input is a program: a byte picks the operation, the following bytes pick its
// handles and texts from small pools. Every input starts from a fresh library.
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <vum/vum.h>

namespace {

// Runs each input as a small program against the C interface and checks the results on the way:
// failures of the checked calls must give a reason, and curves must be filled, finite and passive.
// Program deals out the bytes, and Step spends one on the operation and the next ones on its
// arguments. HandlePool feeds returned handles back into later steps, while names and settings
// come from fixed pools that include malformed and null entries. The progress callback is a plain
// function, so its counters are globals shared with Step.
const std::string LongName(150, 'n');

// LongName must stay defined above this table, as its c_str() is taken while the table is
// initialised, and within one source file that runs in order of definition.
const char* const Names[] = {"MySimulator", "A", "B", "MainCircuit", "BranchCircuit0", "",
                             " A", "a=b", "x;y", "\xc3\x84", LongName.c_str(), nullptr};
const char* const Prototypes[] = {"Cylinder", "Cone",     "Besselhorn", "BentCylinder",
                                  "BentCone", "BoreJump", "TerminationModel", "cone",
                                  "Nope",     "",         nullptr};
const char* const Domains[] = {"FrequencyDomain", "TimeDomain", nullptr};
const char* const WaveTypes[] = {"MultiModal", "PlaneWave", nullptr};
const char* const PropertyNames[] = {"prototypeModels", "length", "radius", "r1", "r2",
                                     "termination", "LowerFrequencyLimit", "NumberOfModes",
                                     "", nullptr};
const char* const SmallRange =
    "LowerFrequencyLimit = 100; HigherFrequencyLimit = 300; FrequencyStep = 100";
// Settings keep a calculation to at most a hundred frequencies, or are refused at once.
const char* const Assignments[] = {
    "A.length = 10",
    "B.radius = A.length / 20",
    "A.r2 = 2; A.r1 = 0.3",
    "A.termination = Closed",
    "B.termination = Unflanged",
    "A.termination = Reflecting",
    "A.length = B.length + 1",
    "B.length = A.length + 1",
    "A.flare = -3",
    "A.bendradius = 0.01",
    "A.radius = 1e-300",
    "A.radius = 1e300",
    "A.length = 0",
    "A.length = 1e300",
    SmallRange,
    "LowerFrequencyLimit = 0; HigherFrequencyLimit = 1e-300; FrequencyStep = 1e-300",
    "LowerFrequencyLimit = 1e-320; HigherFrequencyLimit = 2e-320; FrequencyStep = 1e-320",
    "LowerFrequencyLimit = 0; HigherFrequencyLimit = 1000000; FrequencyStep = 1",
    "LowerFrequencyLimit = 1e300; HigherFrequencyLimit = 1.5e300; FrequencyStep = 1e299",
    "LowerFrequencyLimit = 50; HigherFrequencyLimit = 5000; FrequencyStep = 50",
    "LowerFrequencyLimit = 300; HigherFrequencyLimit = 100; FrequencyStep = 100",
    "NumberOfModes = 1",
    "NumberOfModes = 2",
    "NumberOfModes = 4",
    "NumberOfModes = 65",
    "Losses = 0",
    "Losses = 1",
    "Temperature = -50",
    "A.length = ",
    "=",
    ";;;",
    "A.nope = 1",
    "A.length = 1/0",
    nullptr};

// The remainder makes any byte a valid index: with twelve names, byte 13 picks entry 1. Adding an
// entry to a pool changes what a given byte picks, so a stored input then runs another program.
template <typename T, std::size_t N>
T Pick(const T (&pool)[N], std::uint8_t byte)
{
    return pool[byte % N];
}

class Program
{
public:
    Program(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool More() const { return Position < Size; }
    // Past the end it gives 0, so an operation cut short by the end of the input still gets
    // arguments: the first entry of a text pool, or the nil handle.
    std::uint8_t Byte() { return Position < Size ? Data[Position++] : 0; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position = 0;
};

// Handles met so far, with nil and one the library never issued; results are added, so later
// calls use handles that have since been destroyed.
class HandlePool
{
public:
    // These two keep places 0 and 1 for good, so the pool is never empty and the remainder in Pick
    // never divides by zero.
    HandlePool() : Handles{nullptr, reinterpret_cast<VUMHandle>(std::uintptr_t{0x5eed})} {}

    VUMHandle Pick(std::uint8_t byte) const { return Handles[byte % Handles.size()]; }

    void Add(VUMHandle handle)
    {
        // Nil has its place already; adding it after each failed call would crowd out the real
        // handles.
        if (handle == nullptr)
            return;
        static constexpr std::size_t Capacity = 64;
        // Once full, places 2 to 63 are used as a ring. At that point Added is 62, so the next
        // handle goes to 2 + 62 % 62 = 2, over the oldest one.
        if (Handles.size() < Capacity)
            Handles.push_back(handle);
        else
            Handles[2 + Added % (Capacity - 2)] = handle;
        ++Added;
    }

private:
    std::vector<VUMHandle> Handles;
    std::size_t Added = 0;
};

// Texts from the library are read to the end, so a dangling one is caught by the sanitizer.
volatile std::size_t TextBytesRead = 0;

int ProgressCalls = 0;
int ProgressBudget = 0;

bool Progress(double fraction, const char* message)
{
    FUZZ_CHECK(std::isfinite(fraction) && fraction >= 0 && fraction <= 1,
               "progress outside 0 to 1");
    FUZZ_CHECK(message != nullptr, "progress without a message");
    TextBytesRead = TextBytesRead + std::strlen(message);
    // With a budget of 3, two calls return true and the third returns false. The count must be set
    // back to 0 before a calculation for the budget to apply to it alone.
    return ++ProgressCalls < ProgressBudget;
}

// A failure always says why.
void ExpectReasonUnless(bool succeeded)
{
    // Call this right after the operation it judges, since it reads the message of the last error.
    if (!succeeded)
        FUZZ_CHECK(*VUMGetLastErrorMessage() != '\0', "a failure without a reason");
}

// Adding to a volatile forces the length to be worked out, so the compiler can't drop the read of
// the text.
void Touch(const char* text)
{
    if (text != nullptr)
        TextBytesRead = TextBytesRead + std::strlen(text);
}

// Expects a curve just returned by a calculation, whose value must be a list of points.
void CheckCurve(VUMHandle curve)
{
    const VUMHandle value = VUMGetValue(curve);
    const int length = VUMGetLength(value);
    // Checked before the length sizes the vector, where a negative number would turn into a huge
    // one.
    FUZZ_CHECK(length > 0, "an empty curve");
    std::vector<VUMTriple> points(length);
    FUZZ_CHECK(VUMGetTriples(value, points.data(), length) == length, "a curve copied short");
    for (const VUMTriple& point : points) {
        FUZZ_CHECK(std::isfinite(point.re) && std::isfinite(point.im),
                   "the curve holds a value that is not finite");
        FUZZ_CHECK(Passive(point), "the input impedance has a negative real part");
    }
}

// Performs one operation. No call here takes more than one byte within its argument list; further
// ones are read into locals first. C++ leaves the order of evaluating arguments open, so two reads
// in one call could make the same input mean different things under different compilers.
void Step(Program& program, HandlePool& pool)
{
    // The divisor is the number of cases, 0 to 30. A new case needs a larger one, which also
    // changes what existing inputs do: byte 31 is case 0 now and would become case 31.
    switch (program.Byte() % 31) {
    case 0:
        pool.Add(VUMRootObject());
        break;
    case 1:
        // The pool isn't emptied, so handles from before the root was destroyed go on into the
        // steps that follow.
        ExpectReasonUnless(VUMRootDestroy());
        break;
    case 2:
        ProgressCalls = 0;
        ProgressBudget = program.Byte();
        // A budget of 0 takes the callback away, so calculations are run without one too.
        VUMSetProgressFunction(ProgressBudget == 0 ? nullptr : Progress);
        break;
    case 3: {
        const char* name = Pick(Names, program.Byte());
        const char* domain = Pick(Domains, program.Byte());
        const VUMHandle simulator = VUMCreateSimulator(name, domain, Pick(WaveTypes, program.Byte()));
        ExpectReasonUnless(simulator != nullptr);
        // The default range has hundreds of frequencies: too slow for many runs a second.
        if (simulator != nullptr)
            VUMSetParameter(simulator, SmallRange);
        pool.Add(simulator);
        break;
    }
    // Handles are drawn without regard to their kind, so a circuit or a curve can arrive where a
    // simulator is expected.
    case 4: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        const char* name = Pick(Names, program.Byte());
        const VUMHandle element = VUMCreateElement(simulator, name, Pick(Prototypes, program.Byte()));
        ExpectReasonUnless(element != nullptr);
        pool.Add(element);
        break;
    }
    case 5: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        const VUMHandle element = pool.Pick(program.Byte());
        const VUMHandle changed =
            VUMChangeElementModel(simulator, element, Pick(Prototypes, program.Byte()));
        ExpectReasonUnless(changed != nullptr);
        // The handle passed in stays in the pool beside the returned one, so both can be drawn
        // later.
        pool.Add(changed);
        break;
    }
    case 6: {
        const VUMHandle element = pool.Pick(program.Byte());
        ExpectReasonUnless(VUMChangeName(element, Pick(Names, program.Byte())));
        break;
    }
    case 7: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        ExpectReasonUnless(VUMSetParameter(simulator, Pick(Assignments, program.Byte())) != nullptr);
        break;
    }
    case 8: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        const VUMHandle circuit = VUMCreateCircuit(simulator, Pick(Names, program.Byte()));
        ExpectReasonUnless(circuit != nullptr);
        pool.Add(circuit);
        break;
    }
    case 9:
        ExpectReasonUnless(VUMDestroySimulator(pool.Pick(program.Byte())));
        break;
    case 10: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        ExpectReasonUnless(VUMDestroyElement(simulator, pool.Pick(program.Byte())));
        break;
    }
    case 11: {
        const VUMHandle simulator = pool.Pick(program.Byte());
        ExpectReasonUnless(VUMDestroyCircuit(simulator, pool.Pick(program.Byte())));
        break;
    }
    case 12: {
        const VUMHandle circuit = pool.Pick(program.Byte());
        ExpectReasonUnless(VUMAppendReference(circuit, pool.Pick(program.Byte())));
        break;
    }
    case 13:
        ExpectReasonUnless(VUMRemoveAllReferences(pool.Pick(program.Byte())));
        break;
    case 14: {
        // Only the count starts again here; the budget stays as the last case 2 set it.
        ProgressCalls = 0;
        const VUMHandle curve = VUMInputImpedance(pool.Pick(program.Byte()));
        ExpectReasonUnless(curve != nullptr);
        // The points are checked at once, before a later step can destroy what the curve belongs
        // to.
        if (curve != nullptr)
            CheckCurve(curve);
        pool.Add(curve);
        break;
    }
    case 15: {
        const VUMHandle object = pool.Pick(program.Byte());
        const VUMHandle property = VUMFindProperty(object, Pick(PropertyNames, program.Byte()));
        ExpectReasonUnless(property != nullptr);
        pool.Add(property);
        break;
    }
    case 16: {
        const VUMHandle object = pool.Pick(program.Byte());
        const char* name = Pick(PropertyNames, program.Byte());
        const VUMHandle property = VUMFindDataProperty(object, name, pool.Pick(program.Byte()));
        ExpectReasonUnless(property != nullptr);
        pool.Add(property);
        break;
    }
    // From here on a nil result isn't held to come with a reason: Add drops a nil handle and Touch
    // passes over a null text.
    case 17: {
        const VUMHandle list = pool.Pick(program.Byte());
        pool.Add(VUMGetObjects(list, pool.Pick(program.Byte())));
        break;
    }
    case 18: {
        const VUMHandle object = pool.Pick(program.Byte());
        pool.Add(VUMGetDataProperties(object, pool.Pick(program.Byte())));
        break;
    }
    case 19:
        pool.Add(VUMGetModel(pool.Pick(program.Byte())));
        break;
    case 20:
        Touch(VUMGetName(pool.Pick(program.Byte())));
        break;
    case 21:
        Touch(VUMGetShortDescription(pool.Pick(program.Byte())));
        break;
    case 22:
        Touch(VUMGetDefinitionString(pool.Pick(program.Byte())));
        break;
    case 23:
        pool.Add(VUMGetRange(pool.Pick(program.Byte())));
        break;
    case 24:
        // The result goes unused, as with the length and the double below; the call on an
        // arbitrary handle is itself the test.
        VUMGetDatatype(pool.Pick(program.Byte()));
        break;
    case 25:
        VUMGetLength(pool.Pick(program.Byte()));
        break;
    case 26: {
        const VUMHandle range = pool.Pick(program.Byte());
        // The signed cast lets the index go below zero, so byte 255 asks for -1. The index of the
        // single triple further down is made the same way.
        Touch(VUMGetString(range, static_cast<std::int8_t>(program.Byte())));
        break;
    }
    case 27:
        pool.Add(VUMGetValue(pool.Pick(program.Byte())));
        break;
    case 28:
        VUMGetDouble(pool.Pick(program.Byte()));
        break;
    case 29: {
        const VUMHandle value = pool.Pick(program.Byte());
        VUMGetTriple(value, static_cast<std::int8_t>(program.Byte()));
        break;
    }
    case 30: {
        const VUMHandle value = pool.Pick(program.Byte());
        VUMTriple buffer[4];
        // Runs from -1 to 4: byte 0 gives -1 and byte 5 gives 4. It must not exceed the four
        // entries of buffer. The next byte decides on its own whether a null buffer is passed, so
        // null also meets a positive capacity.
        const int capacity = program.Byte() % 6 - 1;
        const int copied = VUMGetTriples(value, program.Byte() % 2 ? buffer : nullptr, capacity);
        FUZZ_CHECK(copied >= 0, "a negative count of points");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The library's state outlives a run within the process, so without this an input's outcome
    // could depend on the one before. The result is ignored, as there may be nothing to destroy.
    VUMRootDestroy();
    Program program(data, size);
    HandlePool pool;
    // Each step reads at least one byte, so the loop ends after at most size steps.
    while (program.More())
        Step(program, pool);
    // Destroyed again so that objects the program left alive don't linger until the next input.
    VUMRootDestroy();
    return 0;
}
