// Small text helpers of the library: trimming, comparison ignoring letter case, numbers and
// quotations in messages.
#pragma once

#include <string>

namespace vum::text {

// Removes characters with codes 32 or less at both ends.
std::string Trim(const std::string& text);
bool EqualNoCase(const std::string& a, const std::string& b);
// Renders a number the shortest way that reads back exactly ("10", "0.5", "1e-05").
std::string FormatNumber(double value);
// The text, or its first bytes up to most (never cutting a character) followed by "...".
std::string Shortened(const std::string& text, std::size_t most);
// The text in double quotes, shortened to 60 bytes: a message repeating a caller's megabyte
// text whole could not be read.
std::string Quoted(const std::string& text);

} // namespace vum::text
