// SLEEF's fixed-width functions behind one run-time choice of instruction set. The library is
// built for the x86-64 baseline; the AVX2 path, compiled for AVX2 in a file of its own, is taken
// only on processors that have it.
#include "numerics/vector_math.h"

#include "numerics/processor_features.h"

#include <immintrin.h>
#include <sleef.h>

namespace vum::numerics {
namespace {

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

} // namespace vum::numerics
