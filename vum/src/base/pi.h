// The circle constant, one definition for the whole library (std::numbers needs C++20).
#pragma once

namespace vum {

constexpr double Pi = 3.14159265358979323846;

} // namespace vum
