// Circuit documents and the simulation library.
#include <algorithm>
#include <formats/chain_circuit.h>
#include <formats/library_circuit.h>
#include <formats/library_error.h>
#include <formats/text_input.h>
#include <unordered_set>

namespace format {

namespace {

// "target = value; target = value; ..." with each target given by targetOf(name).
template <typename TargetOf>
std::string AssignmentText(const std::vector<CircuitParameter>& parameters,
                           const TargetOf& targetOf)
{
    // An empty list gives an empty text, which CreateCircuitElements relies on to tell that there
    // is nothing to set.
    std::string text;
    for (const CircuitParameter& parameter : parameters)
        text += targetOf(parameter.Name) + " = " + parameter.Value + "; ";
    return text;
}

// The refusal of the blocks' parameters, naming the block whose parameter the library's reason
// names first, as "Name.parameter: ...".
std::string RefusalText(const CircuitDocument& document, const std::string& reason)
{
    // A block matches when the reason starts with its name and a dot. Stays null when none does,
    // and the message then speaks of the blocks as a whole.
    const CircuitBlock* named = nullptr;
    for (const CircuitBlock& block : document.Blocks)
        if (reason.compare(0, block.Name.size() + 1, block.Name + ".") == 0 &&
            (named == nullptr || block.Name.size() > named->Name.size()))
            named = &block; // the longest: "A.b" names block "A.b" rather than "A"
    return (named != nullptr ? "block " + Quoted(named->Name) + ": the library refuses its"
                             : "the library refuses the blocks'") +
           " parameters: " + reason;
}

// Destroys the elements made so far unless released: a refused document leaves no trace.
class ElementsUnderConstruction
{
public:
    // The simulator is borrowed and must still exist when this object is destroyed, since the
    // destructor hands it back to the library with each element.
    explicit ElementsUnderConstruction(VUMHandle simulator) : Simulator(simulator) {}
    ~ElementsUnderConstruction()
    {
        for (const auto& [name, element] : Elements)
            if (element != nullptr)
                VUMDestroyElement(Simulator, element);
    }
    CircuitElements Release()
    {
        CircuitElements released;
        released.swap(Elements); // leaves nothing for the destructor to destroy
        return released;
    }

    // Block names with their element handles; null stands for a block without a prototype, which
    // the destructor passes over.
    CircuitElements Elements;

private:
    VUMHandle Simulator;
};

// The blocks each block's wires lead to, port by port and in wire order within a port.
std::vector<std::vector<std::size_t>>
DownstreamLists(const CircuitDocument& document,
                const std::unordered_map<std::string, std::size_t>& index)
{
    // With the wires A:1 to C, A:0 to B and A:0 to D, the list of A is B, D, C. Both ends of every
    // wire must name a block in the index; at throws std::out_of_range otherwise.
    std::vector<std::vector<std::pair<int, std::size_t>>> byPort(document.Blocks.size());
    for (const CircuitWire& wire : document.Wires)
        byPort[index.at(wire.From)].push_back({wire.Output, index.at(wire.To)});
    std::vector<std::vector<std::size_t>> lists(document.Blocks.size());
    for (std::size_t i = 0; i < byPort.size(); ++i) {
        // Only the port is compared, so the sort has to be stable to keep the wire order within a
        // port.
        std::stable_sort(byPort[i].begin(), byPort[i].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [port, block] : byPort[i])
            lists[i].push_back(block);
    }
    return lists;
}

// Positions in document.Blocks by name. Of two blocks with the same name, the first one keeps the
// entry.
std::unordered_map<std::string, std::size_t> BlockIndex(const CircuitDocument& document)
{
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < document.Blocks.size(); ++i)
        index.emplace(document.Blocks[i].Name, i);
    return index;
}

} // namespace

// The library hands out the properties one at a time: null asks for the first, the previous
// property for the next, and a null answer ends the walk.
std::vector<CircuitParameter> ReadLibraryParameters(VUMHandle simulatorOrElement)
{
    std::vector<CircuitParameter> parameters;
    for (VUMHandle property = VUMGetDataProperties(simulatorOrElement, nullptr);
         property != nullptr; property = VUMGetDataProperties(simulatorOrElement, property)) {
        // Own copy of the text, since value is only a view into it; the value is copied out before
        // this string goes away at the end of the pass. For "x = a == b" the value is "a == b",
        // and a definition without "=" gives an empty value.
        const std::string definition = VUMGetDefinitionString(property);
        const std::size_t equals = definition.find('=');
        // The expression may itself hold "=" (a comparison), so only the first one divides.
        const std::string_view value = equals == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(definition).substr(equals + 1);
        parameters.push_back({VUMGetName(property), std::string(TrimControl(value))});
    }
    return parameters;
}

// All settings go to the library as one text, and a refusal throws with the library's own reason.
// Without settings the library is not called.
void ApplyCircuitSettings(VUMHandle simulator, const std::vector<CircuitParameter>& settings)
{
    if (settings.empty())
        return;
    const std::string text = AssignmentText(settings, [](const std::string& name) { return name; });
    if (VUMSetParameter(simulator, text.c_str()) == nullptr)
        throw CircuitFileError("the library refuses the simulator settings: " + format::LibraryError());
}

// Either every block gets its entry and the caller receives the handles, or an exception leaves
// and the guard destroys what was made. The caller has to destroy the returned elements; the map
// does not do it.
CircuitElements CreateCircuitElements(VUMHandle simulator, const CircuitDocument& document)
{
    ElementsUnderConstruction made(simulator);
    for (const CircuitBlock& block : document.Blocks) {
        // Stays null for a block without a prototype. Such a block still gets an entry, so that
        // lookups by name find it.
        VUMHandle element = nullptr;
        if (!block.Prototype.empty()) {
            element = VUMCreateElement(simulator, block.Name.c_str(), block.Prototype.c_str());
            if (element == nullptr)
                throw CircuitFileError("block " + Quoted(block.Name) + " of prototype " +
                                       Quoted(block.Prototype) +
                                       " is refused by the library: " + format::LibraryError());
        }
        made.Elements.emplace(block.Name, element);
    }
    // Parameters after every element exists, since an expression may name a later block's;
    // and in one text, since the library re-evaluates the references on every call.
    std::string text;
    // Each name is qualified by its block: parameter r1 with the value 2 in block A becomes "A.r1
    // = 2; ".
    for (const CircuitBlock& block : document.Blocks)
        text += AssignmentText(block.Parameters,
                               [&](const std::string& name) { return block.Name + "." + name; });
    if (!text.empty() && VUMSetParameter(simulator, text.c_str()) == nullptr) {
        // Fetched before the throw, because unwinding destroys the elements and so calls the
        // library again.
        const std::string reason = format::LibraryError();
        throw CircuitFileError(RefusalText(document, reason));
    }
    return made.Release();
}

// Tries the settings, prototypes and parameters on a simulator of its own and throws what the
// library refuses. Wires and the start block are not looked at.
void CheckCircuitDocument(const CircuitDocument& document)
{
    const VUMHandle scratch =
        VUMCreateSimulator("CircuitFileCheck", "FrequencyDomain", "MultiModal");
    if (scratch == nullptr)
        throw CircuitFileError("the library cannot create a simulator: " + format::LibraryError());
    // Whatever is thrown, the scratch simulator has to go before the error travels on. By then the
    // guard in CreateCircuitElements has already destroyed its elements, while the simulator still
    // existed.
    try {
        ApplyCircuitSettings(scratch, document.Settings);
        CreateCircuitElements(scratch, document);
    } catch (...) {
        VUMDestroySimulator(scratch);
        throw;
    }
    VUMDestroySimulator(scratch);
}

// The start is the one block that no wire leads to. With A wired to B and a lone block C, both A
// and C qualify, so the error lists them and asks for a choice. A circuit that is one closed loop
// has no such block and needs a choice too.
std::string FindStartBlock(const CircuitDocument& document)
{
    if (document.Blocks.empty())
        throw CircuitFileError("the circuit has no blocks");
    std::unordered_set<std::string> fed;
    for (const CircuitWire& wire : document.Wires)
        fed.insert(wire.To);
    std::vector<std::string> candidates;
    for (const CircuitBlock& block : document.Blocks)
        if (fed.count(block.Name) == 0)
            candidates.push_back(block.Name);
    if (candidates.size() == 1)
        return candidates.front();
    if (candidates.empty())
        throw CircuitFileError("every block of the circuit is fed by a wire; name the block to "
                               "start from");
    std::string names;
    for (const std::string& name : candidates)
        names += (names.empty() ? "" : ", ") + Quoted(name);
    throw CircuitFileError("the circuit has " + std::to_string(candidates.size()) +
                           " blocks that no wire feeds (" + names +
                           "); name the block to start from");
}

// The chain holds positions in document.Blocks, not names, so it is only meaningful together with
// the same, unchanged document. An unknown start throws before any wire is looked up.
Chain<std::size_t>
CollectDocumentChain(const CircuitDocument& document, const std::string& start,
                     const std::function<void(const std::string& block)>& circular)
{
    const std::unordered_map<std::string, std::size_t> index = BlockIndex(document);
    const auto found = index.find(start);
    if (found == index.end())
        throw CircuitFileError("the circuit has no block named " + Quoted(start));
    const std::vector<std::vector<std::size_t>> downstream = DownstreamLists(document, index);
    // Lets the lambda below answer true only the first time it is asked about a block, marking the
    // block in the same step.
    std::vector<bool> visited(document.Blocks.size(), false);
    Chain<std::size_t> chain;
    CollectChain(
        found->second, chain, [&](std::size_t block) { return downstream[block]; },
        [&](std::size_t block) { return !visited[block] && (visited[block] = true); },
        [&](std::size_t block) { circular(document.Blocks[block].Name); });
    return chain;
}

// The elements must come from the same document, because each block of the chain is looked up by
// name and at throws for a missing one. A block without a prototype is passed on as a null
// element.
AssembledCircuit
AssembleDocumentCircuit(VUMHandle simulator, const CircuitDocument& document,
                        const CircuitElements& elements, const std::string& start,
                        const std::function<void(const std::string& block)>& circular)
{
    const Chain<std::size_t> chain = CollectDocumentChain(document, start, circular);
    AssembledCircuit assembled;
    assembled.Main = VUMCreateCircuit(simulator, "MainCircuit");
    if (assembled.Main == nullptr)
        throw CircuitFileError("the library cannot create a circuit: " + format::LibraryError());
    AppendChainToCircuit(
        simulator, assembled.Main, chain,
        [&](std::size_t block) { return elements.at(document.Blocks[block].Name); },
        assembled.Branches,
        [&](const CircuitReference& reference) { assembled.References.push_back(reference); });
    return assembled;
}

// The order matters: the file's settings come first, then overrideSettings, so the caller's values
// win, and both are in place before the first element is created.
BuiltCircuitFile BuildCircuitFile(VUMHandle simulator, const std::string& fileName,
                                  const std::optional<std::string>& start,
                                  const std::string& howToChoose,
                                  const std::function<void()>& overrideSettings,
                                  const std::function<void(const std::string& block)>& circular)
{
    // Opened outside the try block, since this message names the file already and would otherwise
    // get the prefix twice.
    const std::optional<OpenedFile> file = OpenDiskFile(fileName);
    if (!file)
        throw CircuitFileError("cannot open the circuit file " + Quoted(fileName) + ": " +
                               CannotOpenReason(fileName));
    try {
        BuiltCircuitFile built;
        built.Document = ReadCircuitFile(file->Contents);
        // Refers into built, so built.Document must not be replaced while the steps below use it.
        const CircuitDocument& document = built.Document;
        ApplyCircuitSettings(simulator, document.Settings);
        overrideSettings();
        built.Elements = CreateCircuitElements(simulator, document);
        std::string startBlock;
        // The advice to "name the block to start from" is completed here by howToChoose, which
        // tells the user how. A start that was given but does not exist is found only later, in
        // CollectDocumentChain, and gets no such hint.
        try {
            startBlock = start ? *start : FindStartBlock(document);
        } catch (const CircuitFileError& error) {
            throw CircuitFileError(std::string(error.what()) + " with " + howToChoose);
        }
        built.Circuit =
            AssembleDocumentCircuit(simulator, document, built.Elements, startBlock, circular);
        return built;
    } catch (const CircuitFileError& error) {
        // Puts the file name before every CircuitFileError from the steps above; exceptions of
        // other types pass through unchanged.
        throw CircuitFileError(fileName + ": " + error.what());
    }
}

} // namespace format
