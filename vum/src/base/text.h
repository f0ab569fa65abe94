// Small text helpers of the library: trimming and comparison ignoring letter case.
#pragma once

#include <string>

namespace vum::text {

// Removes characters with codes 32 or less at both ends.
std::string Trim(const std::string& text);
bool EqualNoCase(const std::string& a, const std::string& b);
// Renders a number the shortest way that reads back exactly ("10", "0.5", "1e-05").
std::string FormatNumber(double value);

} // namespace vum::text
