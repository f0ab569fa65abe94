// A simulator owned by Python: its library handle, which it destroys when the last Python
// object needing it goes, and the names given to its elements.
#pragma once

#include <formats/unique_names.h>
#include <string>
#include <vum/vum.h>

namespace pyvum {

class Simulator
{
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The live handle; raises vum.Error once the simulator is closed.
    VUMHandle Handle() const;
    bool IsOpen() const { return handle != nullptr; }
    // Destroys the library simulator with its elements and circuits.
    void Close();

    // Applies "target = expression; ..." as a whole or not at all.
    void Assign(const std::string& assignments);
    // The number value of one of its data properties (LowerFrequencyLimit, ...).
    double Number(const char* property) const;

    // The base name, or the base with the smallest counter, that no element has been given.
    std::string FreeName(const std::string& base) { return names.Free(base); }
    void TakeName(const std::string& name) { names.Take(name); }

private:
    VUMHandle handle = nullptr;
    format::UniqueNames names;
};

} // namespace pyvum
