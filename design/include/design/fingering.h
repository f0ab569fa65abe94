// A fingering applied to the library's elements of a circuit document, whose elements bear the
// blocks' names.
#pragma once

#include <formats/circuit_file.h>
#include <string>

namespace design {

// The fingering of the table named so; throws std::invalid_argument naming the fingerings
// there are when none is.
const format::Fingering& FindFingering(const format::FingeringTable& table,
                                       const std::string& name);

// The assignment text that gives each hole the fingering names its state there
// ("H1.state = Closed; H2.state = Open; "); the holes it does not name keep theirs.
std::string FingeringAssignment(const format::Fingering& fingering);

} // namespace design
