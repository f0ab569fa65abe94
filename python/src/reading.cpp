// Bore lists, instrument files and circuit files read into a simulator, and measured curves.
#include "reading.h"

#include "impedance.h"
#include "library_text.h"
#include "simulator_settings.h"

#include <algorithm>
#include <formats/import_warnings.h>
#include <formats/library_circuit.h>
#include <formats/library_instrument.h>
#include <formats/measured_impedance.h>
#include <map>
#include <optional>
#include <pybind11/complex.h>
#include <pybind11/stl.h>
#include <stdexcept>

namespace pyvum {

namespace {

// Turns bore lists, instrument files and circuit files into library objects held by a simulator,
// then wraps those as linked Python circuits and elements; a measured curve becomes an array and
// needs no simulator. Bore lists and instrument files share Read, circuit files go through
// format::BuildCircuitFile, and both paths meet in Mirror. Mirror and ReadCircuit also register
// element names with the simulator, so that its FreeName avoids them. Doubtful input is reported
// through Warn, which needs RegisterReadWarning to have run first. The formats library's own
// errors are rethrown as LibraryError.
enum class FileKind { BoreList, Instrument };

PyObject* readWarning = nullptr; // vum.ReadWarning, made when the module loads

void Warn(const std::string& text)
{
    // A nonzero result means a warning filter has turned the warning into an exception, which is
    // already set and only has to be thrown on. Level 2 names the caller of the Python code that
    // called in, because a C++ function has no Python frame of its own.
    if (PyErr_WarnEx(readWarning, std::string(FromLibrary(text)).c_str(), 2) != 0)
        throw py::error_already_set();
}

std::string FileName(const py::object& path)
{
    // os.fsencode accepts str, bytes and os.PathLike alike and raises TypeError for anything else.
    return CheckedText(py::bytes(py::module_::import("os").attr("fsencode")(path)), "a file name");
}

// The circuits (the main one first) and the elements they hold as Python objects, wired as the
// library has them; the main circuit is returned. An empty place (a nil part, a block without a
// model) has no Python object: the calculation refuses it and names it.
std::shared_ptr<Circuit> Mirror(const std::vector<VUMHandle>& circuitHandles,
                                const std::vector<format::CircuitReference>& references,
                                const std::shared_ptr<Simulator>& simulator)
{
    // Keyed by handle, so that a reference's part can be recognised below as a circuit. All
    // circuits are made before any wiring, which lets a reference name a branch that comes later
    // in the list.
    std::map<VUMHandle, std::shared_ptr<Circuit>> circuits;
    for (VUMHandle handle : circuitHandles)
        circuits.emplace(handle, std::make_shared<Circuit>(simulator, handle));
    std::map<VUMHandle, std::shared_ptr<Element>> elements;
    for (const format::CircuitReference& reference : references) {
        if (reference.Part == nullptr)
            continue;
        // Every circuit named by a reference must be in circuitHandles, otherwise at throws.
        Circuit& circuit = *circuits.at(reference.Circuit);
        if (const auto branch = circuits.find(reference.Part); branch != circuits.end()) {
            circuit.Adopt(branch->second);
            continue;
        }
        // The lookup inserts a null pointer the first time a part is seen. A part referenced from
        // two places therefore gets one shared Element, and its name is taken once.
        std::shared_ptr<Element>& element = elements[reference.Part];
        if (!element) {
            element = std::make_shared<Element>(simulator, reference.Part);
            simulator->TakeName(VUMGetName(reference.Part));
        }
        circuit.Adopt(element);
    }
    // The list must not be empty and must start with the main circuit.
    return circuits.at(circuitHandles.front());
}

std::shared_ptr<Circuit> Mirror(const LibraryInstrument& instrument,
                                const std::shared_ptr<Simulator>& simulator)
{
    // A branch circuit is made with its first element, so every circuit receives a reference.
    std::vector<VUMHandle> circuits{instrument.MainCircuit()};
    // Collects each circuit once, in order of first appearance: references from Main, Main, B, B
    // give {Main, B}. Main is put in beforehand, so it stays first as the other overload requires.
    for (const LibraryInstrument::Reference& reference : instrument.References())
        if (std::find(circuits.begin(), circuits.end(), reference.Circuit) == circuits.end())
            circuits.push_back(reference.Circuit);
    return Mirror(circuits, instrument.References(), simulator);
}

std::shared_ptr<Circuit> Read(const py::object& path, const std::shared_ptr<Simulator>& simulator,
                              FileKind kind)
{
    const std::string fileName = FileName(path);
    const VUMHandle handle = simulator->Handle();
    try {
        LibraryInstrument instrument(handle);
        if (kind == FileKind::BoreList)
            instrument.AddBoreList(fileName);
        else
            instrument.AddInstrumentFile(fileName);
        // Checked before the warnings are sent, so a file without elements raises this error
        // alone.
        if (instrument.ElementCount() == 0)
            throw LibraryError("\"" + fileName + "\" describes no element");
        const std::string warnings = format::ImportWarningsText(
            fileName, static_cast<std::size_t>(instrument.ElementCount()), instrument.Warnings());
        if (!warnings.empty())
            Warn(warnings);
        return Mirror(instrument, simulator);
    } catch (const LibraryError&) {
        // Stands before the wider handler so that an error already of the final type passes
        // unchanged instead of being rebuilt from its text.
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

std::shared_ptr<Circuit> ReadCircuit(const py::object& path,
                                     const std::shared_ptr<Simulator>& simulator,
                                     const std::optional<std::string>& start,
                                     const py::dict& settings)
{
    // Configure checks the keywords again, but it runs only during the build; checking here
    // refuses a misspelt one before the file is opened.
    CheckSettingKeywords(settings);
    const std::string fileName = FileName(path);
    std::vector<std::string> circular;
    format::BuiltCircuitFile built;
    try {
        built = format::BuildCircuitFile(
            simulator->Handle(), fileName, start, "start=NAME",
            [&] { Configure(*simulator, settings); },
            [&](const std::string& block) { circular.push_back(block); });
    } catch (const format::CircuitFileError& error) {
        throw LibraryError(error.what());
    }
    // Blocks off the calculated chain are elements of the simulator all the same.
    for (const auto& [name, element] : built.Elements)
        simulator->TakeName(name);
    // Sent after the build and after the names are taken, since Warn can throw: even then the
    // simulator knows the names of the elements it now holds.
    for (const std::string& block : circular)
        Warn(fileName + ": circular reference: block \"" + block +
             "\" is reached a second time and left out there");
    std::vector<VUMHandle> circuits{built.Circuit.Main};
    circuits.insert(circuits.end(), built.Circuit.Branches.begin(), built.Circuit.Branches.end());
    const std::shared_ptr<Circuit> main = Mirror(circuits, built.Circuit.References, simulator);
    // Must come before the next statement, which moves the document away.
    const std::string startBlock = start ? *start : format::FindStartBlock(built.Document);
    main->KeepDocument(std::move(built.Document), std::move(built.Elements), startBlock);
    return main;
}

py::array ReadMeasured(const py::object& path, const std::optional<std::string>& form)
{
    std::optional<format::MeasuredForm> asked;
    // An unknown name leaves asked empty and is refused before the file is touched. With form
    // None, asked also stays empty, and the reader receives no preference.
    if (form && !(asked = format::MeasuredFormNamed(*form)))
        throw LibraryError("form must be None, \"re-im\" or \"mag-phase\", not \"" + *form + "\"");
    const std::string fileName = FileName(path);
    format::ImportWarnings warnings;
    format::MeasuredCurve curve;
    try {
        curve = format::ReadMeasuredCurveFile(fileName, warnings, asked);
    } catch (const format::MeasuredCurveError& error) {
        throw LibraryError(error.what());
    }
    const std::string text =
        format::CurveWarningsText(fileName, curve.Frequencies.size(), warnings);
    if (!text.empty())
        Warn(text);
    return ImpedanceArray(curve.Frequencies, curve.Impedances);
}

void RegisterReadWarning(py::module_& module)
{
    readWarning = PyErr_NewExceptionWithDoc(
        "vum.ReadWarning",
        R"doc(A line of a bore list, instrument file or measured curve that was skipped or read
doubtfully, or a block of a circuit file left out of the calculated chain.

Examples
--------
>>> import pathlib, tempfile, warnings
>>> with tempfile.TemporaryDirectory() as folder, warnings.catch_warnings(record=True) as caught:
...     warnings.simplefilter("always")
...     path = pathlib.Path(folder, "bore.txt")
...     _ = path.write_text("0 1.2  10 1.2  30,5 2.4")
...     circuit = vum.read_bore_list(path)
>>> caught[0].category is vum.ReadWarning
True
>>> lines = str(caught[0].message).splitlines()
>>> lines[0], lines[1].startswith('bore.txt, line 1: "30,5" reads as 30')
('Created 2 blocks from bore.txt.', True)
)doc",
        PyExc_UserWarning, nullptr);
    if (readWarning == nullptr)
        throw py::error_already_set();
    // add_object takes a reference of its own, so readWarning keeps the one it was created with
    // and stays valid even if the module attribute is deleted.
    module.add_object("ReadWarning", py::handle(readWarning));
}

} // namespace pyvum
