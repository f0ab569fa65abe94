// The assignment text of a cone made from a bore list.
#pragma once

#include "import/format/bore_list.h"

#include <string>

namespace format {

// name.length = <L>;name.r1 = <r1>;name.r2 = <r2>; with each number in FormatScientific23.
std::string ConeAssignmentText(const std::string& name, const ConeSegment& cone);

} // namespace format
