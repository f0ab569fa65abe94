// The assignment text of an instrument file's element line.
#pragma once

#include "import/format/element_kind.h"

#include <cstddef>
#include <string>
#include <vector>

namespace format {

// The longest assignment text an import hands to the library.
constexpr std::size_t MaxImportAssignmentLength = 999;

// For each value field present, in field order: name, the kind's literal, the field, ";".
// fields[0] is the type code and is not used. For the termination, field 1 "0" gives
// name.termination=Reflecting; and "1" gives name.termination=Zorumski; anything else nothing.
std::string InstrumentAssignmentText(const ElementKind& kind, const std::string& name,
                                     const std::vector<std::string>& fields);

} // namespace format
