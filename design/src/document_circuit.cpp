// A circuit document in a simulator of its own.
#include <design/document_circuit.h>
#include <formats/library_error.h>
#include <stdexcept>

namespace design {

DocumentCircuit::DocumentCircuit(const format::CircuitDocument& document,
                                 const std::string& start)
    : simulator(VUMCreateSimulator("DocumentCircuit", "FrequencyDomain", "MultiModal"))
{
    if (simulator == nullptr)
        throw format::CircuitFileError("the library cannot create a simulator: " +
                                       format::LibraryError());
    // A constructor that throws never has its destructor run, so the simulator is destroyed here
    // by hand before the error goes on unchanged to the caller.
    try {
        format::ApplyCircuitSettings(simulator, document.Settings);
        elements = format::CreateCircuitElements(simulator, document);
        circuit = format::AssembleDocumentCircuit(simulator, document, elements, start,
                                                  [](const std::string&) {})
                      .Main;
    } catch (...) {
        VUMDestroySimulator(simulator);
        throw;
    }
}

DocumentCircuit::~DocumentCircuit()
{
    VUMDestroySimulator(simulator);
}

// Empty text returns without calling the library. A null result is taken as a refusal and thrown
// with the library's reason. The method is const because the handle stays the same, though the
// circuit behind it changes.
void DocumentCircuit::Assign(const std::string& assignments) const
{
    if (!assignments.empty() && VUMSetParameter(simulator, assignments.c_str()) == nullptr)
        throw std::runtime_error(format::LibraryError());
}

double DocumentCircuit::Number(const std::string& block, const std::string& parameter) const
{
    VUMHandle owner = simulator;
    if (!block.empty()) {
        const auto element = elements.find(block);
        // A block that is not among the elements leaves owner null; nothing is thrown until the
        // error message is checked below.
        owner = element != elements.end() ? element->second : nullptr;
    }
    // The message is the only sign of failure looked at, so one left by an earlier call would make
    // a good value be thrown away.
    VUMClearLastError();
    const double value =
        VUMGetDouble(VUMGetValue(VUMFindDataProperty(owner, parameter.c_str(), nullptr)));
    if (*VUMGetLastErrorMessage() != '\0')
        throw std::runtime_error((block.empty() ? "" : block + ".") + parameter + ": " +
                                 format::LibraryError());
    return value;
}

} // namespace design
