// Conversion of an instrument line's first field into its type code.
#pragma once

#include <string_view>

namespace format {

// Leading blanks are skipped; then either an optional "+" or "-" with decimal digits, or one of
// "$", "x", "X", "0x", "0X" with hexadecimal digits. A field that ends after its digits gives
// their number (negated after "-"). Otherwise the code is the number formed by the digits
// before the first other character, without the sign, and 0 when no digit precedes it: "3.0"
// gives 3, "-3.0" gives 3, letters give 0. A number beyond the range of 32-bit integers gives
// a value outside the codes in use, so the line is skipped rather than read as a wrapped code.
int ConvertTypeCode(std::string_view field);

} // namespace format
