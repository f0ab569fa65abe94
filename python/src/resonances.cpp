// The resonances of a calculated curve.
#include "resonances.h"

#include <formats/resonances.h>
#include <pybind11/complex.h>
#include <pybind11/numpy.h>

namespace pyvum {

namespace {

template <class T> std::vector<T> Column(const py::object& result, const char* field)
{
    const auto column = py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(
        result[field]);
    if (!column || column.ndim() != 1)
        throw py::type_error(std::string("the result's \"") + field +
                             "\" field must be a one-dimensional array of numbers");
    return std::vector<T>(column.data(), column.data() + column.size());
}

} // namespace

py::list ResonanceRows(const py::object& result, bool minima, double a4)
{
    format::ResonanceOptions options;
    options.Minima = minima;
    options.A4 = a4;
    const std::vector<double> frequencies = Column<double>(result, "frequency");
    const std::vector<std::complex<double>> impedances =
        Column<std::complex<double>>(result, "impedance");
    std::vector<format::Resonance> found;
    {
        // On copies of the columns, so that threads looking at several curves work side by side.
        py::gil_scoped_release released;
        found = format::FindResonances(frequencies, impedances, options);
    }
    py::list rows;
    for (const format::Resonance& resonance : found)
        rows.append(py::make_tuple(
            resonance.Kind == format::ResonanceKind::Peak ? "peak" : "minimum",
            resonance.Frequency, resonance.Magnitude, resonance.Q, resonance.Note.Name,
            resonance.Note.Cents, resonance.Ratio, resonance.RatioCents));
    return rows;
}

} // namespace pyvum
