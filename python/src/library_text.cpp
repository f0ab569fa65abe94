// Texts crossing between Python and the library.
#include "library_text.h"

#include <algorithm>
#include <cctype>
#include <vum/vum.h>

namespace pyvum {

namespace {

// A borrowed pointer: the static exception object in RegisterLibraryError holds the reference.
PyObject* errorType = nullptr; // vum.Error, kept for the module's lifetime

} // namespace

void RegisterLibraryError(py::module_& module)
{
    static py::exception<LibraryError> error(module, "Error", PyExc_ValueError);
    error.attr("__doc__") = R"doc(
A refusal of the simulation library, with its message; a ValueError.

Examples
--------
>>> try:
...     vum.Simulator(modes=0)
... except ValueError as refusal:
...     print(type(refusal).__name__, refusal)
Error NumberOfModes: the value 0 is out of range: it must be at least 1.
)doc";
    errorType = error.ptr();
    // An exception of another type leaves the lambda again through the rethrow, and pybind11
    // offers it to the next translator.
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            if (raised)
                std::rethrow_exception(raised);
        } catch (const LibraryError& refusal) {
            // Decoded by FromLibrary, so a message with bytes that are not UTF-8 still arrives as
            // a vum.Error.
            PyErr_SetObject(errorType, FromLibrary(refusal.what()).ptr());
        }
    });
}

py::object Refusal(const std::string& message)
{
    return py::reinterpret_borrow<py::object>(errorType)(FromLibrary(message));
}

std::string LastErrorMessage()
{
    const char* message = VUMGetLastErrorMessage();
    if (message == nullptr || *message == '\0')
        return "the library gave no reason";
    // "VUMAppendReference: ..." names a C function, which a Python caller never called.
    const std::string text = message;
    const std::size_t colon = text.find(": ");
    // "VUMAppendReference: text" has its colon at 18, and the answer starts at 20. "NumberOfModes:
    // ..." keeps its prefix, which tells the caller the setting, because it does not begin with
    // VUM.
    const bool operation =
        text.rfind("VUM", 0) == 0 && colon != std::string::npos &&
        std::all_of(text.begin(), text.begin() + colon, [](char c) { return std::isalnum(c); });
    return operation ? text.substr(colon + 2) : text;
}

void ThrowLastError()
{
    throw LibraryError(LastErrorMessage());
}

const std::string& CheckedText(const std::string& text, const char* what)
{
    // A std::string may hold a zero character, but c_str() readers stop there: "a\0b" would be
    // taken as "a".
    if (text.find('\0') != std::string::npos)
        throw LibraryError(std::string(what) + " must not hold a zero character");
    return text;
}

py::str FromLibrary(const std::string& text)
{
    PyObject* decoded =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    // A null result means that Python has set its own error, which error_already_set picks up and
    // carries on.
    if (decoded == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

py::str FromLibrary(const char* text)
{
    // A null pointer becomes an empty str, as constructing a std::string from null is undefined.
    return FromLibrary(std::string(text != nullptr ? text : ""));
}

} // namespace pyvum
