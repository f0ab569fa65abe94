// The resonances of a calculated curve, found by the program's own peak finder.
#pragma once

#include <pybind11/pybind11.h>

namespace pyvum {

namespace py = pybind11;

// One tuple per resonance, in order of frequency: (kind, frequency, magnitude, Q, note, cents,
// ratio, ratio cents), kind "peak" or "minimum". result is Circuit.impedance()'s array, or
// anything with its "frequency" and "impedance" fields.
py::list ResonanceRows(const py::object& result, bool minima, double a4);

} // namespace pyvum
