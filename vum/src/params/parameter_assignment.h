// Applying an assignment text to a simulator's parameters, all or nothing.
#pragma once

#include "core/data_property.h"
#include "core/simulator.h"
#include "params/assignment_parser.h"

#include <vector>

namespace vum::params {

// Applies the assignments of a text "target = value; ..." (ParseAssignments: at least one).
// When any fails (unknown target, unreadable value, value out of range, circular or missing
// reference, or a parameter that refers to a changed one would become invalid) nothing changes
// and vum::Error names the target and the reason. Returns the data property of the last one.
DataProperty& ApplyAssignments(Simulator& simulator, const std::vector<Assignment>& assignments);

} // namespace vum::params
