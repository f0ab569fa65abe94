// Applying an assignment text to a simulator's parameters, all or nothing.
#pragma once

#include "core/data_property.h"
#include "core/simulator.h"

#include <string>

namespace vum::params {

// Applies "target = value; ...". When any assignment fails (unknown target, unreadable value,
// value out of range, circular or missing reference, or a parameter that refers to a changed
// one would become invalid) nothing changes and vum::Error names the target and the reason.
// Returns the data property of the last assignment.
DataProperty& ApplyAssignments(Simulator& simulator, const std::string& text);

} // namespace vum::params
