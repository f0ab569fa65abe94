// Texts crossing between Python and the library: refusals raised as vum.Error, texts checked
// before the C interface reads them, library texts decoded for Python.
#pragma once

#include <pybind11/pybind11.h>
#include <stdexcept>
#include <string>

namespace pyvum {

namespace py = pybind11;

// Raised in Python as vum.Error (a ValueError) with its message.
class LibraryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Makes vum.Error the module's exception for LibraryError; once, when the module loads.
void RegisterLibraryError(py::module_& module);
// A vum.Error with the message, to be handed back rather than raised.
py::object Refusal(const std::string& message);

// The library's last error message; a fallback when it gives none.
std::string LastErrorMessage();
[[noreturn]] void ThrowLastError();

// The text, refused when the C interface would read it cut short at a zero character.
const std::string& CheckedText(const std::string& text, const char* what);

// A text of the library as a Python str; bytes that are not UTF-8 (names read from old
// instrument files) become U+FFFD rather than an exception.
py::str FromLibrary(const std::string& text);
py::str FromLibrary(const char* text);

} // namespace pyvum
