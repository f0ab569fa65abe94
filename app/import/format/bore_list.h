// Turning a bore list's (position, diameter) pairs into cone segments.
#pragma once

#include <functional>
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
BoreListEnd ReadBoreList(std::string_view text,
                         const std::function<void(const ConeSegment&)>& addCone);

} // namespace format
