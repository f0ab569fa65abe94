// Texts crossing between Python and the library.
#include "library_text.h"

#include <vum/vum.h>

namespace pyvum {

// Supplies the error path and the text decoding shared by the bindings; LastErrorMessage touches
// no Python object, so CalculateImpedance can call it with the GIL released, while FromLibrary
// needs the GIL.
std::string LastErrorMessage()
{
    const char* message = VUMGetLastErrorMessage();
    return message != nullptr && *message != '\0' ? message : "the library gave no reason";
}

void ThrowLastError()
{
    throw LibraryError(LastErrorMessage());
}

const std::string& CheckedText(const std::string& text, const char* what)
{
    if (text.find('\0') != std::string::npos)
        throw LibraryError(std::string(what) + " must not hold a zero character");
    return text;
}

py::str FromLibrary(const std::string& text)
{
    PyObject* decoded =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (decoded == nullptr)
        throw py::error_already_set();
    // The decoder returns a new reference, so it is stolen; borrowing it would leak the string.
    return py::reinterpret_steal<py::str>(decoded);
}

py::str FromLibrary(const char* text)
{
    return FromLibrary(std::string(text != nullptr ? text : ""));
}

} // namespace pyvum
