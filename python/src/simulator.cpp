// A simulator owned by Python.
#include "simulator.h"

#include "library_text.h"

namespace pyvum {

// Ties one library simulator to the lifetime of a C++ object: the constructor creates it, and
// Close or the destructor destroys it. Assign and Number reach it through Handle, which throws
// once it is closed.
Simulator::Simulator() : handle(VUMCreateSimulator("Python", "FrequencyDomain", "MultiModal"))
{
    if (handle == nullptr)
        ThrowLastError();
}

Simulator::~Simulator()
{
    if (handle != nullptr)
        VUMDestroySimulator(handle);
}

VUMHandle Simulator::Handle() const
{
    if (handle == nullptr)
        throw LibraryError("the simulator is closed");
    return handle;
}

void Simulator::Close()
{
    // The handle is cleared only after a successful destroy; a second Close then does nothing.
    if (handle != nullptr && !VUMDestroySimulator(handle))
        ThrowLastError();
    handle = nullptr;
}

void Simulator::Assign(const std::string& assignments)
{
    const std::string& text = CheckedText(assignments, "an assignment");
    const VUMHandle simulator = Handle();
    bool applied = false;
    {
        // A long text is parsed and evaluated while other threads run Python.
        py::gil_scoped_release released;
        // Only the outcome is kept here, so that the throw below happens with the GIL held again.
        applied = VUMSetParameter(simulator, text.c_str()) != nullptr;
    }
    if (!applied)
        ThrowLastError();
}

double Simulator::Number(const char* property) const
{
    const VUMHandle value = VUMGetValue(VUMFindDataProperty(Handle(), property, nullptr));
    if (value == nullptr)
        ThrowLastError();
    return VUMGetDouble(value);
}

} // namespace pyvum
