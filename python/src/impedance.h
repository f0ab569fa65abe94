// A circuit's input impedance as a numpy structured array, computed with the GIL released so
// that threads calculate side by side; progress and cancellation reach Python.
#pragma once

#include <complex>
#include <pybind11/numpy.h>
#include <string>
#include <vector>
#include <vum/vum.h>

namespace pyvum {

namespace py = pybind11;

// Fields "frequency" (Hz) and "impedance" (complex, acoustic ohms), over the simulator's range
// or, when frequencies is not None, at those (a sequence or a one-dimensional array of numbers,
// increasing; TypeError for anything else, vum.Error for what the library refuses). progress is
// None or called as progress(fraction, message) on the calling thread; answering False stops
// the calculation (vum.Error). An exception it raises, and a KeyboardInterrupt arriving
// meanwhile, stop the calculation and are raised.
py::array CalculateImpedance(VUMHandle circuit, const py::object& progress, int threads,
                             const py::object& frequencies = py::none());

// The impedance of each variant of the circuit: row k of values (a row per variant, a column
// per parameter, each named "Element.parameter") is assigned, then the circuit calculated, all
// with the GIL released once. Each item of the answer is CalculateImpedance's array, or the
// vum.Error refusing that row's values or its calculation; the rows after it are calculated
// still. Ctrl-C stops the whole and is raised.
py::list CalculateVariants(VUMHandle simulator, VUMHandle circuit,
                           const std::vector<std::string>& parameters, const py::object& values,
                           int threads);

// CalculateImpedance's array of a curve given point by point: a measured one.
py::array ImpedanceArray(const std::vector<double>& frequencies,
                         const std::vector<std::complex<double>>& impedances);

// Declares the result's numpy dtype to pybind11 and notes the main thread; called once, when
// the module loads.
void RegisterImpedanceType();

} // namespace pyvum
