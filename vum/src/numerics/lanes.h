// Blocks of values computed together, one per SIMD lane: the plane-wave engine takes its
// frequencies in blocks of this length, as structures of arrays, so that the loops vectorise.
#pragma once

// A function looping over lanes is compiled twice, for the x86-64 baseline and for AVX2 with
// FMA, and the processor's own is chosen when the library loads. The helpers such a function
// calls are marked VUM_LANE_INLINE, so that they are compiled into each version.
// Sanitizer builds take the baseline alone: their runtimes are not yet set up when the loader
// runs a clone's resolver, which then crashes the program before main.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__) &&               \
    !defined(__SANITIZE_THREAD__)
#define VUM_LANE_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
// Small dense matrix products gain from 512-bit registers as well.
#define VUM_MATRIX_KERNEL                                                                          \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VUM_LANE_KERNEL
#define VUM_MATRIX_KERNEL
#endif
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
