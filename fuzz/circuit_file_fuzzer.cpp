// Fuzzes the circuit-file reader and the library side of a document: whatever the bytes, the
// reader either refuses with a message or gives a document that writes and reads back the same,
// and the library either takes it whole or refuses it with a message.
#include "fuzz_check.h"

#include <cstdint>
#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <string>
#include <vum/vum.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    format::CircuitDocument document;
    try {
        document = format::ReadCircuitFile(text);
    } catch (const format::CircuitFileError& error) {
        FUZZ_CHECK(*error.what() != '\0', "a refusal without a message");
        return 0;
    }
    FUZZ_CHECK(format::ReadCircuitFile(format::WriteCircuitFile(document)) == document,
               "a document that does not read back as written");

    VUMRootObject();
    const VUMHandle simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
    FUZZ_CHECK(simulator != nullptr, "no simulator");
    try {
        format::CheckCircuitDocument(document);
        const format::CircuitElements elements = format::CreateCircuitElements(simulator, document);
        FUZZ_CHECK(elements.size() == document.Blocks.size(), "a block without its element");
    } catch (const format::CircuitFileError& error) {
        FUZZ_CHECK(*error.what() != '\0', "a refusal without a message");
    }
    VUMRootDestroy();
    return 0;
}
