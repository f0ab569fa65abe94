// The elements and circuits of one instrument in the simulation library, built from an
// instrument file or a bore list the way the program builds them.
#pragma once

#include <formats/circuit_reference.h>
#include <formats/import_warnings.h>
#include <formats/text_input.h>
#include <formats/unique_names.h>
#include <string>
#include <vector>
#include <vum/vum.h>

class LibraryInstrument
{
public:
    // The elements and circuits are made in this simulator, which destroys them with itself.
    explicit LibraryInstrument(VUMHandle simulator);

    // Both throw std::runtime_error with a message for the user when the file cannot be read or
    // the library refuses an element or a parameter.
    // A relative branch file name that cannot be opened as written is looked for beside the
    // file that names it.
    void AddInstrumentFile(const std::string& fileName,
                           const format::FileOpener& open = format::OpenDiskFile);
    // Positions and diameters in centimetres.
    void AddBoreList(const std::string& fileName,
                     const format::FileOpener& open = format::OpenDiskFile);

    // The circuit holding the whole instrument: elements in order, side branches as circuits.
    VUMHandle MainCircuit() const { return Main; }
    int ElementCount() const { return static_cast<int>(Names.Size()); }
    // Lines skipped, branch files not read, numbers read doubtfully.
    const format::ImportWarnings& Warnings() const { return Notes; }

    // The references appended while building, in building order.
    using Reference = format::CircuitReference;
    const std::vector<Reference>& References() const { return Appended; }

    // Used while building.
    // The prefix, or the prefix with the smallest free counter.
    std::string UniqueName(const std::string& prefix);
    VUMHandle CreateElement(const std::string& name, const std::string& model,
                            const std::string& assignments, const std::string& where);
    VUMHandle CreateBranchCircuit();
    void Append(VUMHandle circuit, VUMHandle part);
    void Warn(const format::ImportWarning& warning) { Notes.push_back(warning); }

private:
    VUMHandle Simulator;
    VUMHandle Main;
    format::UniqueNames Names;
    int BranchCount = 0;
    format::ImportWarnings Notes;
    std::vector<Reference> Appended;
};
