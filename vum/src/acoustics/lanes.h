// Blocks of values computed together, one per SIMD lane: the plane-wave engine takes its
// frequencies in blocks of this length, as structures of arrays, so that the loops vectorise.
#pragma once

namespace vum::acoustics {

constexpr int LaneCount = 16;

struct alignas(64) Lanes
{
    double v[LaneCount];
    double& operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }
};

// Complex values split into real and imaginary parts.
struct ComplexLanes
{
    Lanes re, im;
};

} // namespace vum::acoustics
