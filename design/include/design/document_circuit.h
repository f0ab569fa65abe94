// A circuit document built in a simulator of its own, as the program builds it for a
// calculation from one block, so that work on it (a worker thread's) touches nothing else.
#pragma once

#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <string>
#include <vum/vum.h>

namespace design {

class DocumentCircuit
{
public:
    // The document's settings, elements and the circuit downstream of the block named start
    // (a block reached a second time is left out, as the program leaves it out). Throws
    // format::CircuitFileError with the reason, leaving nothing behind.
    DocumentCircuit(const format::CircuitDocument& document, const std::string& start);
    ~DocumentCircuit();
    DocumentCircuit(const DocumentCircuit&) = delete;
    DocumentCircuit& operator=(const DocumentCircuit&) = delete;

    VUMHandle Simulator() const { return simulator; }
    VUMHandle Circuit() const { return circuit; }
    const format::CircuitElements& Elements() const { return elements; }

    // Applies an assignment text; throws std::runtime_error with the library's reason, and the
    // library changes nothing then.
    void Assign(const std::string& assignments) const;
    // The value of a block's parameter, or with an empty block of a simulator setting
    // ("LowerFrequencyLimit"); throws std::runtime_error with the library's reason.
    double Number(const std::string& block, const std::string& parameter) const;

private:
    VUMHandle simulator = nullptr;
    format::CircuitElements elements;
    VUMHandle circuit = nullptr;
};

} // namespace design
