// A circuit of a simulator, as Python sees it.
#include "circuit.h"

#include "impedance.h"
#include "library_text.h"

#include <design/fingering.h>
#include <design/measured_targets.h>
#include <design/optimiser.h>
#include <design/tuning_table.h>
#include <pybind11/complex.h>
#include <pybind11/stl.h>
#include <stdexcept>

namespace pyvum {

namespace {

// Wraps a library circuit for Python and keeps a list of its parts that mirrors the library's
// references. Calls go through Handle, which raises once the circuit is destroyed, and changes
// reach the library before the mirror. A circuit read from a file also carries its document, which
// supplies the fingering table for ApplyFingering and Tuning and the starting design for Optimise.
// Long calculations there release the Python lock and take it back before any Python object is
// touched.
VUMHandle PartHandle(const Part& part)
{
    return std::visit([](const auto& object) { return object->Handle(); }, part);
}

bool IsAlive(const Part& part)
{
    return std::visit([](const auto& object) { return object->IsAlive(); }, part);
}

} // namespace

Circuit::Circuit(std::shared_ptr<Simulator> simulator, VUMHandle handle)
    : simulator(std::move(simulator)), handle(handle)
{
}

VUMHandle Circuit::Handle() const
{
    // Called for its check alone: a simulator that is gone raises here, before the circuit's own
    // flag is looked at.
    simulator->Handle();
    if (destroyed)
        throw LibraryError("the circuit was destroyed");
    return handle;
}

std::string Circuit::Name() const
{
    const char* name = VUMGetName(Handle());
    if (name == nullptr)
        ThrowLastError();
    return name;
}

// Searches depth first through the living side branches. It keeps no record of visited circuits,
// so it ends only because the parts form no cycle, the rule Append guards.
bool Circuit::Reaches(const Circuit& circuit) const
{
    if (this == &circuit)
        return true;
    for (const Part& part : Parts())
        if (const auto* branch = std::get_if<std::shared_ptr<Circuit>>(&part))
            if ((*branch)->Reaches(circuit))
                return true;
    return false;
}

void Circuit::Append(const Part& part)
{
    // Taken first, so appending to a destroyed circuit raises before the branches are searched.
    const VUMHandle target = Handle();
    // The library refuses a circuit holding itself directly, and a longer cycle only at the
    // calculation; refused here, no circuit holds itself, not even through Python references.
    if (const auto* branch = std::get_if<std::shared_ptr<Circuit>>(&part))
        if (branch->get() != this && (*branch)->IsAlive() && (*branch)->Reaches(*this))
            throw LibraryError("the circuit \"" + Name() + "\" cannot contain itself (through \"" +
                               (*branch)->Name() + "\")");
    // The mirror grows only after the library has accepted the reference; a refusal throws and
    // leaves both as they were.
    if (!VUMAppendReference(target, PartHandle(part)))
        ThrowLastError();
    parts.push_back(part);
}

void Circuit::Clear()
{
    if (!VUMRemoveAllReferences(Handle()))
        ThrowLastError();
    parts.clear();
}

std::vector<Part> Circuit::Parts() const
{
    // The handle is not used; the call makes a destroyed circuit raise instead of giving an empty
    // list.
    Handle();
    std::vector<Part> alive;
    // Dead parts are left out of the answer but stay in the member list until Clear or Destroy
    // empties it.
    for (const Part& part : parts)
        if (pyvum::IsAlive(part))
            alive.push_back(part);
    return alive;
}

void Circuit::Destroy()
{
    // Handle raises on a second Destroy. The flag is set only once the library has agreed, so a
    // refused destroy leaves the circuit usable.
    if (!VUMDestroyCircuit(simulator->Handle(), Handle()))
        ThrowLastError();
    destroyed = true;
    parts.clear();
}

py::array Circuit::Impedance(const py::object& progress, int threads,
                             const py::object& frequencies) const
{
    return CalculateImpedance(Handle(), progress, threads, frequencies);
}

py::list Circuit::Impedances(const std::vector<std::string>& parameters,
                            const py::object& values, int threads) const
{
    const VUMHandle circuit = Handle();
    return CalculateVariants(simulator->Handle(), circuit, parameters, values, threads);
}

// Stores the document, its elements and the start block together, since Optimise uses all three.
// The document is const from here on: Optimise works on a copy.
void Circuit::KeepDocument(format::CircuitDocument read, format::CircuitElements made,
                           std::string startBlock)
{
    document = std::make_shared<const format::CircuitDocument>(std::move(read));
    elements = std::move(made);
    start = std::move(startBlock);
}

namespace {

// The reference points into the document and is valid only while that is held. Tuning and Optimise
// call this just for its exception, to fail before any work starts.
const format::FingeringTable& TableOf(const std::shared_ptr<const format::CircuitDocument>& document)
{
    if (!document || !document->Fingerings)
        throw LibraryError("the circuit has no fingering table (only a circuit file read by "
                           "read_circuit has one)");
    return *document->Fingerings;
}

} // namespace

std::vector<std::string> Circuit::Fingerings() const
{
    std::vector<std::string> names;
    // A circuit without a table gives an empty list here, where ApplyFingering raises.
    if (document && document->Fingerings)
        for (const format::Fingering& fingering : document->Fingerings->Rows)
            names.push_back(fingering.Name);
    return names;
}

void Circuit::ApplyFingering(const std::string& name) const
{
    Handle();
    const format::Fingering* fingering = nullptr;
    try {
        fingering = &design::FindFingering(TableOf(document), name);
    } catch (const std::invalid_argument& error) {
        throw LibraryError(error.what());
    }
    const std::string holes = design::FingeringAssignment(*fingering);
    // A fingering that yields no assignment text leaves the simulator untouched.
    if (!holes.empty())
        simulator->Assign(holes);
}

namespace {

// With played, the fields of PLAYED_FIELDS follow those of TUNING_FIELDS.
py::array TuningArray(const std::vector<design::TuningRow>& rows, bool played = false)
{
    py::list tuples;
    for (const design::TuningRow& row : rows) {
        // Values are matched to TUNING_FIELDS by position, so the order here and there must change
        // together. A played row has two more, nine in all.
        py::tuple tuple = py::make_tuple(FromLibrary(row.Fingering), row.Note,
                                         row.TargetFrequency, row.Frequency, row.Cents, row.Q,
                                         row.Magnitude);
        tuples.append(played ? py::tuple(tuple + py::make_tuple(row.Played, row.PlayedCents))
                             : tuple);
    }
    const py::module_ numpy = py::module_::import("numpy");
    const py::module_ vum = py::module_::import("vum");
    py::list fields = vum.attr("TUNING_FIELDS");
    // The + builds a new list, so the module's own TUNING_FIELDS does not grow with each played
    // table.
    if (played)
        fields = fields + vum.attr("PLAYED_FIELDS");
    return numpy.attr("array")(tuples, numpy.attr("dtype")(fields));
}

// The free parameters a mapping {"Block.parameter": (min, max)} names.
std::vector<format::FreeParameter> FreeParameters(const py::dict& free)
{
    std::vector<format::FreeParameter> parameters;
    for (const auto& [key, bounds] : free) {
        const std::string target = py::cast<std::string>(key);
        // The last dot splits the name, so a block name may hold dots itself: "A.B.length" gives
        // block "A.B" and parameter "length".
        const std::size_t dot = target.rfind('.');
        if (dot == std::string::npos)
            throw LibraryError("a free parameter is named \"Block.parameter\", not \"" + target +
                               "\"");
        const auto [min, max] = py::cast<std::pair<double, double>>(bounds);
        parameters.push_back({target.substr(0, dot), target.substr(dot + 1), min, max});
    }
    return parameters;
}

} // namespace

py::array Circuit::Tuning(int threads, bool played) const
{
    const VUMHandle circuit = Handle();
    TableOf(document);
    std::vector<design::TuningRow> rows;
    try {
        // Stays empty unless played is asked for, and is worked out before the lock is released.
        std::optional<design::PlayedColumn> column;
        if (played)
            column = design::DefaultPlayedColumn(*document, InputRadius());
        // Lets other Python threads run during the calculation. Its scope is the try block, so the
        // lock is held again before the handler or TuningArray runs.
        py::gil_scoped_release released;
        rows = design::TuningTable(simulator->Handle(), circuit, *document, elements, threads,
                                   column);
    } catch (const std::runtime_error& error) {
        throw LibraryError(error.what());
    }
    return TuningArray(rows, played);
}

namespace {

// A curve as impedance() gives it: fields "frequency" (Hz) and "impedance" (complex).
format::MeasuredCurve MeasuredCurveOf(const py::object& measured)
{
    const py::module_ numpy = py::module_::import("numpy");
    format::MeasuredCurve curve;
    try {
        // The conversion accepts whatever numpy can turn into float64, and tolist gives plain
        // numbers that cast to a vector. A missing field or failed conversion ends in the type
        // error below.
        curve.Frequencies = py::cast<std::vector<double>>(
            numpy.attr("asarray")(measured["frequency"], "float64").attr("tolist")());
        curve.Impedances = py::cast<std::vector<std::complex<double>>>(
            numpy.attr("asarray")(measured["impedance"], "complex128").attr("tolist")());
    } catch (const py::error_already_set&) {
        throw py::type_error("measured must have the fields \"frequency\" (Hz) and "
                             "\"impedance\" (complex), as impedance() gives them");
    }
    return curve;
}

} // namespace

py::dict Circuit::Optimise(const py::object& free, bool global, int threads, int maxEvaluations,
                           const py::object& progress, const py::object& measured) const
{
    Handle();
    // A measured curve brings its own targets, so a fingering table is needed only without one;
    // the document is needed either way.
    if (measured.is_none())
        TableOf(document);
    else if (!document)
        throw LibraryError("only a circuit file read by read_circuit can be optimised");
    if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
        throw py::type_error("progress must be callable or None");
    // The design as the library holds it now, which Python may have changed since the file.
    format::CircuitDocument current = *document;
    current.Settings = format::ReadLibraryParameters(simulator->Handle());
    // A block whose entry has a null handle keeps the parameters from the file.
    for (format::CircuitBlock& block : current.Blocks)
        if (const VUMHandle element = elements.at(block.Name))
            block.Parameters = format::ReadLibraryParameters(element);
    // A given mapping replaces the file's own optimisation problem; None keeps it.
    if (!free.is_none())
        current.Optimise = format::OptimisationProblem{FreeParameters(py::cast<py::dict>(free))};
    if (!measured.is_none()) {
        // The targets from the curve replace the whole fingering table in the copy. The file's
        // table only says which kind of extremum sounds, with Peak when there is none.
        current.Fingerings = design::MeasuredTargets(
            MeasuredCurveOf(measured), document->Fingerings ? document->Fingerings->Resonance
                                                          : format::SoundingExtremum::Peak);
        if (current.Fingerings->Rows.empty())
            throw LibraryError("the measured curve holds no resonance to fit");
    }
    const design::OptimisationSettings settings{global, threads, maxEvaluations};
    // Holds a Python exception from the callback until the optimiser has returned, so it does not
    // pass through the optimiser's code.
    std::optional<py::error_already_set> raised;
    design::OptimisationResult result;
    try {
        py::gil_scoped_release released;
        result = design::Optimise(current, start, settings,
                                  [&](const design::OptimisationProgress& report) {
                                      // The optimiser runs without the lock, so each report must
                                      // take it before touching Python.
                                      py::gil_scoped_acquire gil;
                                      // Lets Ctrl+C stop a long run: a signal handler that raises
                                      // leaves its exception set, and emplace picks it up.
                                      if (PyErr_CheckSignals() != 0) {
                                          raised.emplace();
                                          return false;
                                      }
                                      if (progress.is_none())
                                          return true;
                                      try {
                                          // Only the object False itself stops the run. A callback
                                          // that returns None, or even 0, lets it go on.
                                          return progress(report.Evaluations, report.WorstCents,
                                                          report.MeanCents)
                                                     .ptr() != Py_False;
                                      } catch (py::error_already_set& error) {
                                          raised.emplace(std::move(error));
                                          return false;
                                      }
                                  });
    } catch (const std::exception& error) {
        throw LibraryError(error.what());
    }
    // Raised in place of the result, with the lock held again, so the caller sees the callback's
    // own exception.
    if (raised)
        throw std::move(*raised);
    py::dict values;
    // The keys have the "Block.parameter" form that the free mapping takes.
    for (const design::OptimisedValue& value : result.Values)
        values[py::str(FromLibrary(value.Block + "." + value.Parameter))] = value.After;
    py::dict answer;
    answer["values"] = values;
    answer["before"] = TuningArray(result.Before);
    answer["after"] = TuningArray(result.After);
    answer["evaluations"] = result.Evaluations;
    answer["cancelled"] = result.Cancelled;
    return answer;
}

std::shared_ptr<Circuit> CreateCircuit(const std::shared_ptr<Simulator>& simulator,
                                       const std::optional<std::string>& name)
{
    const std::string chosen = name ? *name : simulator->FreeName("Circuit");
    const VUMHandle handle =
        VUMCreateCircuit(simulator->Handle(), CheckedText(chosen, "a name").c_str());
    if (handle == nullptr)
        ThrowLastError();
    // The name is marked as taken only after the library has made the circuit, so a refused
    // creation does not use it up.
    simulator->TakeName(chosen);
    return std::make_shared<Circuit>(simulator, handle);
}

} // namespace pyvum
