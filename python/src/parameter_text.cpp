// Assignment texts built from Python values.
#include "parameter_text.h"

#include "library_text.h"
#include "parameter_limits.h"

#include <charconv>
#include <cmath>

namespace pyvum {

// Shortest digits that read back as the same double: 0.1 gives "0.1". ValueText writes checked
// finite numbers with it, but error messages also pass it NaN and infinities, so it takes any
// double.
std::string NumberText(double value)
{
    // The longest results, such as -2.2250738585072014e-308, take 24 characters, so 32 leave room.
    // to_chars writes no terminating zero; result.ptr marks the end.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ValueText(py::handle value, const std::string& target)
{
    if (py::isinstance<py::str>(value)) {
        const std::string expression = CheckedText(value.cast<std::string>(), target.c_str());
        // A semicolon separates assignments in the text AssignmentText joins, so "1; B.r1 = 2"
        // would set a second parameter.
        if (expression.find(';') != std::string::npos)
            throw LibraryError(target + ": an expression cannot hold \";\" (\"" + expression +
                               "\")");
        return expression;
    }
    // float() accepts what Python counts as a real number, numpy's scalars included, and
    // refuses None, complex numbers and the rest with a TypeError.
    const bool real = PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()) ||
                      PyObject_HasAttrString(value.ptr(), "__float__") ||
                      PyObject_HasAttrString(value.ptr(), "__index__");
    // Complex is tested separately because numpy's complex128 also has __float__ and would count
    // as real.
    if (!real || PyComplex_Check(value.ptr()))
        throw py::type_error(target + ": expected a number or an expression text, not " +
                             std::string(Py_TYPE(value.ptr())->tp_name));
    // An int too large for a double, such as 10**400, raises OverflowError here, before the finite
    // check.
    const double number = py::float_(py::reinterpret_borrow<py::object>(value));
    if (!std::isfinite(number))
        throw LibraryError(target + ": " + NumberText(number) + " is not a finite number");
    return NumberText(number);
}

std::string AssignmentText(const std::string& element, const py::kwargs& parameters)
{
    std::string text;
    for (const auto& [name, value] : parameters) {
        const std::string parameter = name.cast<std::string>();
        const std::string target = element + "." + parameter;
        // ValueText runs first, so type and finiteness are settled before the range check below
        // converts the value again.
        text += target + " = " + ValueText(value, target) + "; ";
        if (!py::isinstance<py::str>(value))
            CheckParameterNumber(parameter, py::float_(py::reinterpret_borrow<py::object>(value)),
                                 target);
    }
    return text;
}

} // namespace pyvum
