// The ranges outside which the library's calculation refuses a parameter, checked where Python
// hands it a number, so that the refusal names the argument at the call that gave it.
#pragma once

#include <string>

namespace pyvum {

// Raises vum.Error when the number lies outside what the library calculates for a parameter of
// that name (radii: 0.0001 to 10000 cm; a horn's flare: 0.01 to 100); other names pass.
void CheckParameterNumber(const std::string& parameter, double number, const std::string& target);

} // namespace pyvum
