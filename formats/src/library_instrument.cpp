// The elements and circuits of one instrument in the simulation library.
#include <formats/bore_list.h>
#include <formats/instrument_file.h>
#include <formats/library_error.h>
#include <formats/library_instrument.h>
#include <formats/text_input.h>
#include <stdexcept>

namespace {

// Puts each element into the circuit of its chain. A branch's circuit is made when its first
// element comes, so an empty branch (a missing branch file) adds no circuit, as in the program.
class CircuitSink : public format::InstrumentSink
{
public:
    // The circuit pushed here is the floor of Chains: the recursion in Circuit ends on it. The
    // sink keeps a reference to the instrument, which must outlive it.
    explicit CircuitSink(LibraryInstrument& instrument) : Instrument(instrument)
    {
        Chains.push_back(instrument.MainCircuit());
    }

    // Names come from the instrument, not the sink, so several files and bore lists added to one
    // instrument draw on the same names.
    std::string UniqueName(const std::string& prefix) override
    {
        return Instrument.UniqueName(prefix);
    }

    void AddElement(const format::InstrumentLine& line, const std::string& name,
                    const std::string& model, const std::string& assignments) override
    {
        // The element is created before Circuit is called: if the library refuses it, the throw
        // comes before any branch circuit is made for it. The last argument places a refusal in
        // the file, as in "bell.txt:12".
        const VUMHandle element = Instrument.CreateElement(
            name, model, assignments, line.File + ":" + std::to_string(line.LineNumber));
        Instrument.Append(Circuit(Chains.size() - 1), element);
    }

    // The nil entry only marks an open branch. Each EndBranch must match a BeginBranch, or it
    // would pop the main circuit.
    void BeginBranch() override { Chains.push_back(nullptr); }
    void EndBranch() override { Chains.pop_back(); }

    void SkipLine(const format::InstrumentLine& line, const std::string& reason) override
    {
        Instrument.Warn({line.File, line.LineNumber, reason});
    }

private:
    // Makes missing circuits from the outside in. With Chains holding main, nil, nil, the first
    // element at level 2 makes the circuit of level 1 and appends it to main, then makes that of
    // level 2 and appends it to level 1. As this happens at the first element, a branch stands in
    // its parent after the parts appended before it.
    VUMHandle Circuit(std::size_t level)
    {
        if (Chains[level] == nullptr) {
            const VUMHandle parent = Circuit(level - 1);
            Chains[level] = Instrument.CreateBranchCircuit();
            Instrument.Append(parent, Chains[level]);
        }
        return Chains[level];
    }

    LibraryInstrument& Instrument;
    std::vector<VUMHandle> Chains; // the circuit of each open chain, nil until it has an element
};

} // namespace

LibraryInstrument::LibraryInstrument(VUMHandle simulator)
    : Simulator(simulator), Main(VUMCreateCircuit(simulator, "MainCircuit"))
{
    // The check comes right after creation, while the library's last error still belongs to this
    // call.
    if (Main == nullptr)
        throw std::runtime_error("the library cannot create a circuit: " + format::LibraryError());
}

void LibraryInstrument::AddInstrumentFile(const std::string& fileName,
                                          const format::FileOpener& open)
{
    format::InstrumentReadOptions options;
    options.Names = format::BranchNames::AsWrittenThenBesideIncludingFile;
    const format::InstrumentReading reading = format::ReadInstrument(fileName, open, options);
    if (!reading.Opened)
        throw std::runtime_error("cannot open the instrument file " + format::Quoted(fileName) +
                                 ": " + format::CannotOpenReason(fileName));
    // The reader's warnings are noted before building, so they precede those the sink adds through
    // SkipLine. If building throws, the parts appended so far are not taken back here.
    Notes.insert(Notes.end(), reading.Warnings.begin(), reading.Warnings.end());
    CircuitSink sink(*this);
    format::BuildInstrument(reading.Lines, sink);
}

void LibraryInstrument::AddBoreList(const std::string& fileName, const format::FileOpener& open)
{
    const std::optional<format::OpenedFile> file = open(fileName);
    if (!file)
        throw std::runtime_error("cannot open the bore list " + format::Quoted(fileName) + ": " +
                                 format::CannotOpenReason(fileName));
    // Counts cones from 1 for the messages. On overflow it tells how many cones were read, and
    // those have already been appended to the main circuit.
    int cones = 0;
    const format::BoreListEnd end = format::ReadBoreList(
        file->Contents,
        [&](const format::ConeSegment& cone) {
            const std::string name = UniqueName("C");
            const std::string where = fileName + ": cone " + std::to_string(++cones);
            Append(Main,
                   CreateElement(name, "Cone", format::ConeAssignmentText(name, cone), where));
        },
        fileName, &Notes);
    if (end == format::BoreListEnd::Overflow)
        throw std::runtime_error(fileName + ": a number beyond the range of a double after cone " +
                                 std::to_string(cones));
}

std::string LibraryInstrument::UniqueName(const std::string& prefix)
{
    return Names.Free(prefix);
}

VUMHandle LibraryInstrument::CreateElement(const std::string& name, const std::string& model,
                                           const std::string& assignments, const std::string& where)
{
    const VUMHandle element = VUMCreateElement(Simulator, name.c_str(), model.c_str());
    if (element == nullptr)
        throw std::runtime_error(where + ": the library refuses the element " + name + " (" +
                                 model + "): " + format::LibraryError());
    // The name is taken only once the library has accepted the element. Parameters refused below
    // still throw, but by then the element exists and its name is in use.
    Names.Take(name);
    // An element without assignments skips the call. The text goes to the simulator and not to the
    // element's handle, which is why ConeAssignmentText is given the name.
    if (!assignments.empty() && VUMSetParameter(Simulator, assignments.c_str()) == nullptr)
        throw std::runtime_error(where + ": the library refuses " + format::Quoted(assignments) +
                                 ": " + format::LibraryError());
    return element;
}

void LibraryInstrument::Append(VUMHandle circuit, VUMHandle part)
{
    if (!VUMAppendReference(circuit, part))
        throw std::runtime_error("the library refuses to build the instrument: " + format::LibraryError());
    // Recorded after the library accepts the reference, so Appended lists just the pairs that were
    // really joined, in order.
    Appended.push_back({circuit, part});
}

VUMHandle LibraryInstrument::CreateBranchCircuit()
{
    // The counter rises before the creation, so no number is used twice, even after a refusal.
    const std::string name = "BranchCircuit" + std::to_string(BranchCount++);
    const VUMHandle circuit = VUMCreateCircuit(Simulator, name.c_str());
    if (circuit == nullptr)
        throw std::runtime_error("the library cannot create a circuit: " + format::LibraryError());
    return circuit;
}
