// Circuit documents and the simulation library: reading settings and parameters from it,
// checking a document against it, creating a document's elements in it, and assembling the
// circuit downstream of a block as the program's calculation does.
#pragma once

#include <formats/chain_walk.h>
#include <formats/circuit_file.h>
#include <formats/circuit_reference.h>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <vum/vum.h>

namespace format {

// The data properties of a simulator or an element, in the library's order: each one's name
// and the expression of its definition string as written.
std::vector<CircuitParameter> ReadLibraryParameters(VUMHandle simulatorOrElement);

// Applies the settings as one assignment text. Throws CircuitFileError naming the setting and
// the library's reason; a refused text changes nothing.
void ApplyCircuitSettings(VUMHandle simulator, const std::vector<CircuitParameter>& settings);

// Each block's element by block name; nil for a block without a prototype.
using CircuitElements = std::unordered_map<std::string, VUMHandle>;

// Creates every block's element in the simulator under the block's name, then sets every
// block's parameters (so an expression may name any block's parameter). The settings are not
// applied (see ApplyCircuitSettings). Throws CircuitFileError naming the block and the library's
// reason, after destroying the elements it made: the simulator is left as it was.
CircuitElements CreateCircuitElements(VUMHandle simulator, const CircuitDocument& document);

// Throws CircuitFileError, as CreateCircuitElements and ApplyCircuitSettings would, for an
// unknown prototype, a parameter or a setting the library refuses. Works in a scratch simulator
// of its own, destroyed before it returns: no simulator, element or circuit of the caller is
// touched.
void CheckCircuitDocument(const CircuitDocument& document);

// The name of the one block that no wire feeds; throws CircuitFileError naming the candidates
// when there are several, or saying so when there are none.
std::string FindStartBlock(const CircuitDocument& document);

// The chain of block indices downstream of the block named start, walked as the program walks
// its drawn blocks (see chain_walk.h). A block reached a second time is left out and handed to
// circular. Throws CircuitFileError for an unknown start.
Chain<std::size_t>
CollectDocumentChain(const CircuitDocument& document, const std::string& start,
                     const std::function<void(const std::string& block)>& circular);

// The library circuits of one calculation: the main circuit and its side branches, named
// "MainCircuit", "BranchCircuit0", "BranchCircuit1", ... as the program names them.
struct AssembledCircuit
{
    VUMHandle Main = nullptr;
    std::vector<VUMHandle> Branches;
    // What each circuit holds, in building order: a block without a model is an empty place (a
    // nil part), and a branch whose first block was reached before stays empty.
    std::vector<CircuitReference> References;
};

// Builds in the simulator the circuit of everything downstream of the block named start, as the
// program does when that block is chosen for a calculation (see chain_walk.h). A block reached a
// second time is left out and handed to circular. Throws CircuitFileError for an unknown start.
AssembledCircuit
AssembleDocumentCircuit(VUMHandle simulator, const CircuitDocument& document,
                        const CircuitElements& elements, const std::string& start,
                        const std::function<void(const std::string& block)>& circular);

// A circuit file built in a simulator for one calculation.
struct BuiltCircuitFile
{
    CircuitDocument Document; // as read
    CircuitElements Elements;
    AssembledCircuit Circuit;
};

// Reads the circuit file and builds it as the program builds it for a calculation from the
// block named start: the file's settings, then overrideSettings, then every block's element,
// then the circuit downstream of start. Without a start, the one block no wire feeds; a refusal
// to choose ends "with " howToChoose ("--start NAME"). Blocks reached a second time go to
// circular. Throws CircuitFileError: "cannot open the circuit file "name"", or the file's name,
// ": " and the reason.
BuiltCircuitFile BuildCircuitFile(VUMHandle simulator, const std::string& fileName,
                                  const std::optional<std::string>& start,
                                  const std::string& howToChoose,
                                  const std::function<void()>& overrideSettings,
                                  const std::function<void(const std::string& block)>& circular);

} // namespace format
