// Assignment texts built from Python values: numbers written so that they read back exactly,
// expressions passed as written.
#pragma once

#include <pybind11/pybind11.h>
#include <string>

namespace pyvum {

namespace py = pybind11;

// The shortest text that reads back as the same double, whatever the locale.
std::string NumberText(double value);

// The value side of "target = value": a finite number (int, float, bool, numpy scalar) or an
// expression text. Raises TypeError for other types and vum.Error for NaN, infinities and
// texts that would reach beyond their assignment (";" or a zero character).
std::string ValueText(py::handle value, const std::string& target);

// "Element.name = value; ..." for keyword parameters; empty for none. A number outside what the
// calculation takes for its parameter (a radius, a flare) raises vum.Error naming it.
std::string AssignmentText(const std::string& element, const py::kwargs& parameters);

} // namespace pyvum
