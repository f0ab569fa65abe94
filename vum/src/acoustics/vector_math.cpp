// SLEEF's fixed-width functions behind one run-time choice of instruction set. The library is
// built for the x86-64 baseline; the AVX2 path is compiled for AVX2 by a target attribute and
// taken only on processors that have it.
#include "acoustics/vector_math.h"

#include "acoustics/processor_features.h"

// SLEEF declares its AVX functions only where __AVX__ is defined, which a target pragma does
// not do: define it for the declarations alone. The intrinsics come first, with their own
// targets.
#include <immintrin.h>
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#ifndef __AVX__
#define __AVX__ 1
#define VUM_AVX_FOR_SLEEF_DECLARATIONS
#endif
#include <sleef.h>
#ifdef VUM_AVX_FOR_SLEEF_DECLARATIONS
#undef __AVX__
#undef VUM_AVX_FOR_SLEEF_DECLARATIONS
#endif
#pragma GCC pop_options

namespace vum::acoustics {
namespace {

__attribute__((target("avx2,fma"))) void ExpSinCosAvx2(const Lanes& x, const Lanes& y,
                                                       Lanes& e, Lanes& s, Lanes& c)
{
    for (int i = 0; i < LaneCount; i += 4) {
        _mm256_store_pd(&e.v[i], Sleef_expd4_u10avx2(_mm256_load_pd(&x.v[i])));
        const Sleef___m256d_2 sc = Sleef_sincosd4_u35avx2(_mm256_load_pd(&y.v[i]));
        _mm256_store_pd(&s.v[i], sc.x);
        _mm256_store_pd(&c.v[i], sc.y);
    }
}

void ExpSinCosSse2(const Lanes& x, const Lanes& y, Lanes& e, Lanes& s, Lanes& c)
{
    for (int i = 0; i < LaneCount; i += 2) {
        _mm_store_pd(&e.v[i], Sleef_expd2_u10(_mm_load_pd(&x.v[i])));
        const Sleef___m128d_2 sc = Sleef_sincosd2_u35(_mm_load_pd(&y.v[i]));
        _mm_store_pd(&s.v[i], sc.x);
        _mm_store_pd(&c.v[i], sc.y);
    }
}

} // namespace

void ExpSinCos(const Lanes& x, const Lanes& y, Lanes& exponential, Lanes& sine, Lanes& cosine)
{
    if (HasAvx2())
        ExpSinCosAvx2(x, y, exponential, sine, cosine);
    else
        ExpSinCosSse2(x, y, exponential, sine, cosine);
}

} // namespace vum::acoustics
