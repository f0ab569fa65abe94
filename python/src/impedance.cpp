// A circuit's input impedance, computed with the GIL released.
#include "impedance.h"

#include "library_text.h"
#include "parameter_text.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <complex>
#include <optional>
#include <pybind11/complex.h>
#include <vector>

namespace pyvum {

namespace {

struct ImpedancePoint
{
    double frequency;
    std::complex<double> impedance;
};

using Clock = std::chrono::steady_clock;

struct Calculation
{
    py::object progress;
    bool looksForSignals = false; // on the main thread, the only one Python runs handlers on
    Clock::time_point nextSignalLook;
    std::optional<py::error_already_set> raised; // stops the calculation, raised afterwards
};

// The main thread's identity, read once when the module loads.
unsigned long mainThread = 0;

// The library has one progress function for all threads and calls it on the thread that
// asked for the calculation, so each thread finds its own calculation here.
thread_local Calculation* current = nullptr;

class CurrentCalculation
{
public:
    explicit CurrentCalculation(Calculation& calculation) : previous(current)
    {
        current = &calculation;
    }
    ~CurrentCalculation() { current = previous; }

private:
    Calculation* previous;
};

bool ReportProgress(double fraction, const char* message)
{
    Calculation* calculation = current;
    if (calculation == nullptr)
        return true;
    // Without a progress function the GIL is taken only to look for Ctrl-C, and only a few
    // times a second: threads calculating side by side must not queue for it a hundred times
    // a calculation.
    if (calculation->progress.is_none()) {
        constexpr auto signalInterval = std::chrono::milliseconds(50);
        const Clock::time_point now = Clock::now();
        if (!calculation->looksForSignals || now < calculation->nextSignalLook)
            return true;
        calculation->nextSignalLook = now + signalInterval;
    }
    py::gil_scoped_acquire gil;
    // Signal handlers run only while Python holds the GIL: this is where Ctrl-C is seen.
    if (PyErr_CheckSignals() != 0) {
        calculation->raised.emplace();
        return false;
    }
    if (calculation->progress.is_none())
        return true;
    try {
        return calculation->progress(fraction, FromLibrary(message)).ptr() != Py_False;
    } catch (py::error_already_set& error) {
        calculation->raised.emplace(std::move(error));
        return false;
    }
}

// The curve of one calculation, or the library's reason for refusing it, read on the thread
// that calculated. Called with the GIL released, inside a CurrentCalculation.
struct Curve
{
    std::vector<VUMTriple> points;
    std::string failure;
};

// A list's length as the library takes counts; one too long for an int is refused there as
// more than it can hold.
int CountOf(const std::vector<double>& list)
{
    return static_cast<int>(std::min<std::size_t>(list.size(), INT_MAX));
}

// Over the simulator's range, or at the frequencies given.
Curve Calculate(VUMHandle circuit, int threads, const std::optional<std::vector<double>>& at = {})
{
    Curve curve;
    const VUMHandle property =
        at ? VUMInputImpedanceAt(circuit, at->data(), CountOf(*at), threads)
           : VUMInputImpedanceOnThreads(circuit, threads);
    const VUMHandle value = property != nullptr ? VUMGetValue(property) : nullptr;
    const int count = value != nullptr ? VUMGetTriples(value, nullptr, 0) : 0;
    curve.points.resize(static_cast<std::size_t>(count));
    if (count == 0 || VUMGetTriples(value, curve.points.data(), count) != count)
        curve.failure = LastErrorMessage();
    return curve;
}

// Raises what stopped the calculation from Python: Ctrl-C, or the progress function's exception.
void RaiseInterruption(Calculation& calculation)
{
    if (!calculation.raised)
        return;
    py::error_already_set raised = std::move(*calculation.raised);
    calculation.raised.reset();
    throw raised;
}

py::array ResultArray(const std::vector<VUMTriple>& points)
{
    py::array_t<ImpedancePoint> result(static_cast<py::ssize_t>(points.size()));
    ImpedancePoint* out = result.mutable_data();
    for (const VUMTriple& point : points)
        *out++ = {point.frequency, {point.re, point.im}};
    return std::move(result);
}

// The assignment giving each parameter its value in row where it differs from applied (the
// values the library holds, NaN where unknown); empty when nothing differs.
std::string ChangedValues(const std::vector<std::string>& parameters, const double* row,
                          const std::vector<double>& applied)
{
    std::string text;
    for (std::size_t column = 0; column < parameters.size(); ++column) {
        if (row[column] == applied[column])
            continue;
        text += parameters[column];
        text += " = ";
        text += NumberText(row[column]);
        text += "; ";
    }
    return text;
}

// The frequencies as a list of numbers, or nothing for None.
std::optional<std::vector<double>> FrequencyList(const py::object& frequencies)
{
    if (frequencies.is_none())
        return std::nullopt;
    const auto list =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(frequencies);
    if (!list || list.ndim() != 1 || py::isinstance<py::str>(frequencies)) {
        PyErr_Clear(); // ensure leaves its own refusal set when it fails
        throw py::type_error("frequencies must be a sequence or a one-dimensional array of "
                             "numbers (Hz)");
    }
    return std::vector<double>(list.data(), list.data() + list.size());
}

} // namespace

py::array CalculateImpedance(VUMHandle circuit, const py::object& progress, int threads,
                             const py::object& frequencies)
{
    if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
        throw py::type_error("progress must be callable or None");
    const std::optional<std::vector<double>> at = FrequencyList(frequencies);
    Calculation calculation{progress, PyThread_get_thread_ident() == mainThread, Clock::now(),
                            std::nullopt};
    Curve curve;
    {
        CurrentCalculation scope(calculation);
        py::gil_scoped_release released;
        VUMSetProgressFunction(ReportProgress);
        curve = Calculate(circuit, threads, at);
    }
    RaiseInterruption(calculation);
    if (!curve.failure.empty())
        throw LibraryError(curve.failure);
    return ResultArray(curve.points);
}

py::list CalculateVariants(VUMHandle simulator, VUMHandle circuit,
                           const std::vector<std::string>& parameters, const py::object& values,
                           int threads)
{
    for (const std::string& parameter : parameters) {
        CheckedText(parameter, "a parameter name");
        if (parameter.find_first_of(";=") != std::string::npos)
            throw LibraryError("a parameter name cannot hold \";\" or \"=\" (\"" + parameter +
                               "\")");
    }
    const auto table = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
        values);
    if (!table || table.ndim() != 2 ||
        table.shape(1) != static_cast<py::ssize_t>(parameters.size()))
        throw py::type_error("values must be a table of numbers with a row per variant and a "
                             "column per parameter (" +
                             std::to_string(parameters.size()) + ")");
    const std::size_t rows = static_cast<std::size_t>(table.shape(0));
    const double* data = table.data();

    Calculation calculation{py::none(), PyThread_get_thread_ident() == mainThread,
                            Clock::now(), std::nullopt};
    std::vector<Curve> curves(rows);
    {
        CurrentCalculation scope(calculation);
        py::gil_scoped_release released;
        VUMSetProgressFunction(ReportProgress);
        // Each row assigns only what differs from the last row the library took: a refused
        // row leaves the library as it was.
        std::vector<double> applied(parameters.size(), std::nan(""));
        for (std::size_t row = 0; row < rows && !calculation.raised; ++row) {
            const double* variant = data + row * parameters.size();
            Curve& curve = curves[row];
            const auto infinite = std::find_if_not(variant, variant + parameters.size(),
                                                   [](double v) { return std::isfinite(v); });
            if (infinite != variant + parameters.size()) {
                curve.failure = parameters[static_cast<std::size_t>(infinite - variant)] + ": " +
                                NumberText(*infinite) + " is not a finite number";
                continue;
            }
            const std::string assignment = ChangedValues(parameters, variant, applied);
            if (!assignment.empty() && VUMSetParameter(simulator, assignment.c_str()) == nullptr) {
                curve.failure = LastErrorMessage();
                continue;
            }
            applied.assign(variant, variant + parameters.size());
            curve = Calculate(circuit, threads);
        }
    }
    RaiseInterruption(calculation);
    py::list results;
    for (const Curve& curve : curves)
        results.append(curve.failure.empty() ? py::object(ResultArray(curve.points))
                                             : Refusal(curve.failure));
    return results;
}

py::array ImpedanceArray(const std::vector<double>& frequencies,
                         const std::vector<std::complex<double>>& impedances)
{
    py::array_t<ImpedancePoint> result(static_cast<py::ssize_t>(frequencies.size()));
    ImpedancePoint* out = result.mutable_data();
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        *out++ = {frequencies[i], impedances[i]};
    return std::move(result);
}

void RegisterImpedanceType()
{
    PYBIND11_NUMPY_DTYPE(ImpedancePoint, frequency, impedance);
    mainThread =
        py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
}

} // namespace pyvum
