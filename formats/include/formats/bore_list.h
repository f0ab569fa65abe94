// Bore lists: turning their (position, diameter) pairs into cone segments, and the assignment
// texts of the cones made from them.
#pragma once

#include <formats/import_warnings.h>
#include <functional>
#include <string>
#include <string_view>

namespace format {

// Lengths and radii in the units of the list's positions and diameters.
struct ConeSegment
{
    double Length;
    double R1;
    double R2;
};

enum class BoreListEnd {
    EndOfText,
    Overflow, // a number, or a length, beyond the range of a double stopped the reading
};

// The first pair is the reference, untested. Each further pair whose position lies beyond the
// reference and whose diameter is greater than 0 makes a cone from the reference to it and
// becomes the reference; other pairs are skipped. Reading stops when the text ends right after
// a pair, so blanks after the last number read one more pair (0, 0), which makes nothing. An
// overflow stops at once; the cones already handed to addCone stay made. An exception thrown
// by addCone stops the reading as well and reaches the caller.
// When warnings is given, what was read doubtfully is added to it with its line, under
// fileName: every token that is not a number (with what it reads as; a comma between two digits
// is told apart, as a decimal comma or a separator), a first diameter not greater than 0, and
// every pair skipped, with the reason. Warnings change nothing of what is read.
BoreListEnd ReadBoreList(std::string_view text,
                         const std::function<void(const ConeSegment&)>& addCone,
                         const std::string& fileName = {}, ImportWarnings* warnings = nullptr);

// The fixed 23-character scientific form of the numbers in a bore list's cone texts.
// Sign ("-" or a blank), one digit, "." and 14 digits (15 significant digits, the last rounded
// half up from the exact value), "E", the exponent's sign and 4 exponent digits:
// 100 is " 1.00000000000000E+0002", zero (also -0) " 0.00000000000000E+0000". Infinities and
// NaN, which no bore list produces, are written "+Inf", "-Inf", "Nan" right-aligned in 23.
std::string FormatScientific23(double value);

// The assignment text of a cone made from a bore list:
// name.length = <L>;name.r1 = <r1>;name.r2 = <r2>; with each number in FormatScientific23.
std::string ConeAssignmentText(const std::string& name, const ConeSegment& cone);

} // namespace format
