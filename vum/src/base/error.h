// The one exception type of the library's C++ core; the C boundary turns it into the last error.
#pragma once

#include <stdexcept>
#include <string>

namespace vum {

class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vum
