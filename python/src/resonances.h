// The resonances of a calculated curve, found by the program's own peak finder.
#pragma once

#include <pybind11/numpy.h>

namespace pyvum {

namespace py = pybind11;

// One row per resonance, in order of frequency, in a structured array of the dtype fields
// (vum.peaks's: kind, frequency, magnitude, q, note, cents, ratio, ratio_cents), kind "peak" or
// "minimum". result is Circuit.impedance()'s array, or anything with its "frequency" and
// "impedance" fields.
// measured: the curve is a measurement, noise and all (see formats/resonances.h).
py::array ResonanceTable(const py::object& result, bool minima, double a4, bool measured,
                         const py::dtype& fields);

// ResonanceTable of each curve of results, in order, found with the GIL released once.
py::list ResonanceTables(const py::sequence& results, bool minima, double a4, bool measured,
                         const py::dtype& fields);

} // namespace pyvum
