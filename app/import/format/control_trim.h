// Trimming of the characters with codes 0 to 32 (blanks, tabs, control characters).
#pragma once

#include <string_view>

namespace format {

bool IsBlankOrControl(char c);

// The text without its leading and trailing characters of codes 0 to 32.
std::string_view TrimControl(std::string_view text);

} // namespace format
