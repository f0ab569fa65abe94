// Splitting an instrument file's text into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace format {

// A carriage return ends a line and a line feed right after it belongs to that line end. A
// line feed without a carriage return also ends a line, so files written on any platform read
// alike. Text after the last line end is a last line; a file ending in a line end has no empty
// line after it.
std::vector<std::string> SplitTextLines(std::string_view text);

} // namespace format
