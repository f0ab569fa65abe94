// The UTF-8 byte order mark some editors put at the start of text files.
#pragma once

#include <string_view>

namespace format {

// The text without a UTF-8 byte order mark at its start. Left in, the mark would turn a first
// comment line into the header and a bore list's first number into a malformed token.
std::string_view SkipByteOrderMark(std::string_view text);

} // namespace format
