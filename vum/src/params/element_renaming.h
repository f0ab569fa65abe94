// Renaming an element so that expressions referring to its parameters follow the new name.
#pragma once

#include "core/element.h"
#include "core/simulator.h"

#include <string>

namespace vum::params {

// "Cyl.radius*1.5" with Cyl renamed to Body becomes "Body.radius*1.5". Other text is kept as
// written. Returns the expression unchanged when newName cannot appear in an expression.
std::string RenameReferences(const std::string& expression, const std::string& oldName,
                             const std::string& newName);

// Renames the element (vum::Error for an empty, malformed or taken name, nothing changed) and
// rewrites every expression of the simulator that refers to it.
void RenameElement(Simulator& simulator, Element& element, const std::string& newName);

} // namespace vum::params
