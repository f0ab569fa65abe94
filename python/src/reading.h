// Bore lists and instrument files read into a simulator through the shared formats library;
// the circuits come back with their parts, branches included.
#pragma once

#include "circuit.h"

namespace pyvum {

// path: str, bytes or os.PathLike. The file's warnings (lines skipped, numbers read
// doubtfully) go to Python's warnings as vum.ReadWarning. Raises vum.Error when the file
// cannot be read, describes no element, or the library refuses what it describes; the
// simulator then holds what was made before the refusal.
std::shared_ptr<Circuit> ReadBoreList(const py::object& path,
                                      const std::shared_ptr<Simulator>& simulator);
std::shared_ptr<Circuit> ReadInstrument(const py::object& path,
                                        const std::shared_ptr<Simulator>& simulator);

// Adds vum.ReadWarning, a UserWarning, to the module.
void RegisterReadWarning(py::module_& module);

} // namespace pyvum
