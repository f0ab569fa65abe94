// Bore lists, instrument files and circuit files read into a simulator through the shared
// formats library; the circuits come back with their parts, branches included.
#pragma once

#include "circuit.h"

#include <optional>
#include <string>

namespace pyvum {

// path: str, bytes or os.PathLike. The file's warnings (lines skipped, numbers read
// doubtfully) go to Python's warnings as vum.ReadWarning. Raises vum.Error when the file
// cannot be read, describes no element, or the library refuses what it describes; the
// simulator then holds what was made before the refusal.
std::shared_ptr<Circuit> ReadBoreList(const py::object& path,
                                      const std::shared_ptr<Simulator>& simulator);
std::shared_ptr<Circuit> ReadInstrument(const py::object& path,
                                        const std::shared_ptr<Simulator>& simulator);

// The circuit of a circuit file from the block named start (default: the one block no wire
// feeds), built as vum-impedance --circuit builds it: the file's settings, then the keyword
// settings (see Configure) over them. Blocks reached a second time are left out, each with a
// vum.ReadWarning. Raises vum.Error with the file name and the reason when the file cannot be
// read, is no circuit file, or the library refuses a block, a parameter or a setting.
std::shared_ptr<Circuit> ReadCircuit(const py::object& path,
                                     const std::shared_ptr<Simulator>& simulator,
                                     const std::optional<std::string>& start,
                                     const py::dict& settings);

// The measured curve of a CSV or text file as CalculateImpedance's array; form is None,
// "re-im" or "mag-phase", taken when the file's header names none. Warnings as above;
// vum.Error when the file gives no curve or form is none of these.
py::array ReadMeasured(const py::object& path, const std::optional<std::string>& form);

// Adds vum.ReadWarning, a UserWarning, to the module.
void RegisterReadWarning(py::module_& module);

} // namespace pyvum
