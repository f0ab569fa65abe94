// Fuzzes the C interface with sequences of calls on live, destroyed, nil and never-issued
// handles. Each input is a program: a byte picks the operation, the following bytes pick its
// handles and texts from small pools. Every input starts from a fresh library.
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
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

// A failure always says why.
void ExpectReasonUnless(bool succeeded)
{
    // Call this right after the operation it judges, since it reads the message of the last error.
    if (!succeeded)
        FUZZ_CHECK(*VUMGetLastErrorMessage() != '\0', "a failure without a reason");
}

// The input read as a program: each argument of a call takes the next byte, which picks a
// handle from the pool or a text from a list.
class Program
{
public:
    Program(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool More() const { return Position < Size; }
    std::uint8_t Byte() { return Position < Size ? Data[Position++] : 0; }
    std::int8_t Index() { return static_cast<std::int8_t>(Byte()); }
    VUMHandle Handle() { return Handles.Pick(Byte()); }
    template <std::size_t N> const char* Text(const char* const (&texts)[N])
    {
        return texts[Byte() % N];
    }

    void Keep(VUMHandle handle) { Handles.Add(handle); }
    // Keeps what a call created, which it may refuse only with a reason.
    void KeepCreated(VUMHandle handle)
    {
        ExpectReasonUnless(handle != nullptr);
        Keep(handle);
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position = 0;
    HandlePool Handles;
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

// One entry per operation, picked by a byte of the program. The arguments are read into locals
// first: the order of a call's arguments is not fixed, the order they take the bytes in must be.
// The kept corpus was found with these entries in this order.
using Operation = void (*)(Program&);
const Operation Operations[] = {
    [](Program& p) { p.Keep(VUMRootObject()); },
    [](Program&) { ExpectReasonUnless(VUMRootDestroy()); },
    [](Program& p) {
        ProgressCalls = 0;
        ProgressBudget = p.Byte();
        VUMSetProgressFunction(ProgressBudget == 0 ? nullptr : Progress);
    },
    [](Program& p) {
        const char* name = p.Text(Names);
        const char* domain = p.Text(Domains);
        const VUMHandle simulator = VUMCreateSimulator(name, domain, p.Text(WaveTypes));
        // The default range has hundreds of frequencies: too slow for many runs a second.
        if (simulator != nullptr)
            VUMSetParameter(simulator, SmallRange);
        p.KeepCreated(simulator);
    },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        const char* name = p.Text(Names);
        p.KeepCreated(VUMCreateElement(simulator, name, p.Text(Prototypes)));
    },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        const VUMHandle element = p.Handle();
        p.KeepCreated(VUMChangeElementModel(simulator, element, p.Text(Prototypes)));
    },
    [](Program& p) {
        const VUMHandle element = p.Handle();
        ExpectReasonUnless(VUMChangeName(element, p.Text(Names)));
    },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        ExpectReasonUnless(VUMSetParameter(simulator, p.Text(Assignments)) != nullptr);
    },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        p.KeepCreated(VUMCreateCircuit(simulator, p.Text(Names)));
    },
    [](Program& p) { ExpectReasonUnless(VUMDestroySimulator(p.Handle())); },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        ExpectReasonUnless(VUMDestroyElement(simulator, p.Handle()));
    },
    [](Program& p) {
        const VUMHandle simulator = p.Handle();
        ExpectReasonUnless(VUMDestroyCircuit(simulator, p.Handle()));
    },
    [](Program& p) {
        const VUMHandle circuit = p.Handle();
        ExpectReasonUnless(VUMAppendReference(circuit, p.Handle()));
    },
    [](Program& p) { ExpectReasonUnless(VUMRemoveAllReferences(p.Handle())); },
    [](Program& p) {
        ProgressCalls = 0;
        const VUMHandle curve = VUMInputImpedance(p.Handle());
        if (curve != nullptr)
            CheckCurve(curve);
        p.KeepCreated(curve);
    },
    [](Program& p) {
        const VUMHandle object = p.Handle();
        p.KeepCreated(VUMFindProperty(object, p.Text(PropertyNames)));
    },
    [](Program& p) {
        const VUMHandle object = p.Handle();
        const char* name = p.Text(PropertyNames);
        p.KeepCreated(VUMFindDataProperty(object, name, p.Handle()));
    },
    [](Program& p) {
        const VUMHandle list = p.Handle();
        p.Keep(VUMGetObjects(list, p.Handle()));
    },
    [](Program& p) {
        const VUMHandle object = p.Handle();
        p.Keep(VUMGetDataProperties(object, p.Handle()));
    },
    [](Program& p) { p.Keep(VUMGetModel(p.Handle())); },
    [](Program& p) { Touch(VUMGetName(p.Handle())); },
    [](Program& p) { Touch(VUMGetShortDescription(p.Handle())); },
    [](Program& p) { Touch(VUMGetDefinitionString(p.Handle())); },
    [](Program& p) { p.Keep(VUMGetRange(p.Handle())); },
    [](Program& p) { VUMGetDatatype(p.Handle()); },
    [](Program& p) { VUMGetLength(p.Handle()); },
    [](Program& p) {
        const VUMHandle range = p.Handle();
        Touch(VUMGetString(range, p.Index()));
    },
    [](Program& p) { p.Keep(VUMGetValue(p.Handle())); },
    [](Program& p) { VUMGetDouble(p.Handle()); },
    [](Program& p) {
        const VUMHandle value = p.Handle();
        VUMGetTriple(value, p.Index());
    },
    [](Program& p) {
        const VUMHandle value = p.Handle();
        VUMTriple buffer[4];
        const int capacity = p.Byte() % 6 - 1;
        const int copied = VUMGetTriples(value, p.Byte() % 2 ? buffer : nullptr, capacity);
        FUZZ_CHECK(copied >= 0, "a negative count of points");
    },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VUMRootDestroy();
    Program program(data, size);
    while (program.More())
        Operations[program.Byte() % std::size(Operations)](program);
    VUMRootDestroy();
    return 0;
}
