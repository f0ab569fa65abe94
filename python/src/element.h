// An element of a simulator, as Python sees it: a prototype's model with its parameters.
#pragma once

#include "simulator.h"

#include <memory>
#include <optional>
#include <pybind11/pybind11.h>
#include <string>

namespace pyvum {

namespace py = pybind11;

class Element
{
public:
    Element(std::shared_ptr<Simulator> simulator, VUMHandle handle);

    // The live handle; raises vum.Error once the element or its simulator is gone.
    VUMHandle Handle() const;
    const std::shared_ptr<Simulator>& Owner() const { return simulator; }
    bool IsAlive() const { return !destroyed && simulator->IsOpen(); }

    std::string Name() const;
    void Rename(const std::string& name);
    std::string Prototype() const;
    // Replaces the model by the prototype's, with its defaults; the name stays.
    void ChangeModel(const std::string& prototype);
    void Set(const py::kwargs& parameters);
    // A number, or the chosen text of a list parameter (the termination).
    py::object Get(const std::string& parameter) const;
    // A read-only mapping: the values are changed through set(), not by writing into a copy.
    py::object Parameters() const;
    // The assignment as written, e.g. "Cone.r2 = Cyl.radius*1.5".
    std::string Definition(const std::string& parameter) const;
    void Destroy();

private:
    VUMHandle Property(const std::string& parameter) const;
    py::object Value(VUMHandle property) const;

    std::shared_ptr<Simulator> simulator;
    VUMHandle handle;
    bool destroyed = false;
};

// A new element of the prototype, named by the caller or after the prototype, with the
// parameters set; on a refusal nothing is left in the simulator.
std::shared_ptr<Element> CreateElement(const std::shared_ptr<Simulator>& simulator,
                                       const std::string& prototype,
                                       const std::optional<std::string>& name,
                                       const py::kwargs& parameters);

} // namespace pyvum
