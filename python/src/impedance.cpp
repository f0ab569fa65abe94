// A circuit's input impedance, computed with the GIL released.
#include "impedance.h"

#include "library_text.h"

#include <chrono>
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

} // namespace

py::array CalculateImpedance(VUMHandle circuit, const py::object& progress, int threads)
{
    if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
        throw py::type_error("progress must be callable or None");
    Calculation calculation{progress, PyThread_get_thread_ident() == mainThread, Clock::now(),
                            std::nullopt};
    std::vector<VUMTriple> points;
    std::string failure;
    {
        CurrentCalculation scope(calculation);
        py::gil_scoped_release released;
        VUMSetProgressFunction(ReportProgress);
        const VUMHandle curve = VUMInputImpedanceOnThreads(circuit, threads);
        const VUMHandle value = curve != nullptr ? VUMGetValue(curve) : nullptr;
        const int count = value != nullptr ? VUMGetTriples(value, nullptr, 0) : 0;
        points.resize(static_cast<std::size_t>(count));
        if (count == 0 || VUMGetTriples(value, points.data(), count) != count)
            failure = LastErrorMessage(); // this thread's, read before the GIL is taken back
    }
    if (calculation.raised) {
        py::error_already_set raised = std::move(*calculation.raised);
        calculation.raised.reset();
        throw raised;
    }
    if (!failure.empty())
        throw LibraryError(failure);

    py::array_t<ImpedancePoint> result(static_cast<py::ssize_t>(points.size()));
    ImpedancePoint* out = result.mutable_data();
    for (const VUMTriple& point : points)
        *out++ = {point.frequency, {point.re, point.im}};
    return std::move(result);
}

void RegisterImpedanceType()
{
    PYBIND11_NUMPY_DTYPE(ImpedancePoint, frequency, impedance);
    mainThread =
        py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
}

} // namespace pyvum
