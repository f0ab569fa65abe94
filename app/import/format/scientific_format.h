// The fixed 23-character scientific form of the numbers in a bore list's cone texts.
#pragma once

#include <string>

namespace format {

// Sign ("-" or a blank), one digit, "." and 14 digits (15 significant digits, the last rounded
// half up from the exact value), "E", the exponent's sign and 4 exponent digits:
// 100 is " 1.00000000000000E+0002", zero (also -0) " 0.00000000000000E+0000". Infinities and
// NaN, which no bore list produces, are written "+Inf", "-Inf", "Nan" right-aligned in 23.
std::string FormatScientific23(double value);

} // namespace format
