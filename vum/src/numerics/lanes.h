// Blocks of values computed together, one per SIMD lane: the plane-wave engine takes its
// frequencies in blocks of this length, as structures of arrays, so that the loops vectorise.
#pragma once

// The helpers of a function looping over lanes are inlined into it whatever their size, so that
// its loops vectorise across them.
#define VUM_LANE_INLINE inline __attribute__((always_inline))
// Lane arguments of kernels never overlap; saying so lets the compiler vectorise.
#define VUM_RESTRICT __restrict__

namespace vum::numerics {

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

} // namespace vum::numerics
