// Bore lists and instrument files read into a simulator.
#include "reading.h"

#include "library_text.h"

#include <formats/import_warnings.h>
#include <formats/library_instrument.h>
#include <map>
#include <set>
#include <stdexcept>

namespace pyvum {

namespace {

enum class FileKind { BoreList, Instrument };

PyObject* readWarning = nullptr; // vum.ReadWarning, made when the module loads

// The circuits and elements of the instrument as Python objects, wired as the library has
// them; the main circuit is returned.
std::shared_ptr<Circuit> Mirror(const LibraryInstrument& instrument,
                                const std::shared_ptr<Simulator>& simulator)
{
    // A branch circuit is made with its first element, so every circuit receives a reference.
    std::set<VUMHandle> circuitHandles{instrument.MainCircuit()};
    for (const LibraryInstrument::Reference& reference : instrument.References())
        circuitHandles.insert(reference.Circuit);
    std::map<VUMHandle, std::shared_ptr<Circuit>> circuits;
    for (VUMHandle handle : circuitHandles)
        circuits[handle] = std::make_shared<Circuit>(simulator, handle);
    for (const LibraryInstrument::Reference& reference : instrument.References()) {
        Circuit& circuit = *circuits.at(reference.Circuit);
        if (circuitHandles.count(reference.Part) != 0) {
            circuit.Adopt(circuits.at(reference.Part));
        } else {
            circuit.Adopt(std::make_shared<Element>(simulator, reference.Part));
            simulator->TakeName(VUMGetName(reference.Part));
        }
    }
    return circuits.at(instrument.MainCircuit());
}

std::shared_ptr<Circuit> Read(const py::object& path, const std::shared_ptr<Simulator>& simulator,
                              FileKind kind)
{
    const std::string fileName = CheckedText(
        py::bytes(py::module_::import("os").attr("fsencode")(path)), "a file name");
    const VUMHandle handle = simulator->Handle();
    try {
        LibraryInstrument instrument(handle);
        if (kind == FileKind::BoreList)
            instrument.AddBoreList(fileName);
        else
            instrument.AddInstrumentFile(fileName);
        if (instrument.ElementCount() == 0)
            throw LibraryError("\"" + fileName + "\" describes no element");
        const std::string warnings = format::ImportWarningsText(
            fileName, static_cast<std::size_t>(instrument.ElementCount()), instrument.Warnings());
        if (!warnings.empty() &&
            PyErr_WarnEx(readWarning, std::string(FromLibrary(warnings)).c_str(), 2) != 0)
            throw py::error_already_set();
        return Mirror(instrument, simulator);
    } catch (const LibraryError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw LibraryError(error.what());
    }
}

} // namespace

std::shared_ptr<Circuit> ReadBoreList(const py::object& path,
                                      const std::shared_ptr<Simulator>& simulator)
{
    return Read(path, simulator, FileKind::BoreList);
}

std::shared_ptr<Circuit> ReadInstrument(const py::object& path,
                                        const std::shared_ptr<Simulator>& simulator)
{
    return Read(path, simulator, FileKind::Instrument);
}

void RegisterReadWarning(py::module_& module)
{
    readWarning = PyErr_NewExceptionWithDoc(
        "vum.ReadWarning",
        "A line of a bore list or instrument file that was skipped or read doubtfully.",
        PyExc_UserWarning, nullptr);
    if (readWarning == nullptr)
        throw py::error_already_set();
    module.add_object("ReadWarning", py::handle(readWarning));
}

} // namespace pyvum
