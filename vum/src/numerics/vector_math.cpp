// SLEEF's fixed-width functions at the width of the level the library is compiled for (see
// numerics/processor_level.h). sleef.h declares the AVX2 functions only where the compiler
// targets AVX2. x86-64-v4 keeps the AVX2 functions, whose results the stored references hold.
#include "numerics/vector_math.h"

#include "numerics/processor_level.h"

#include <immintrin.h>
#include <sleef.h>

namespace vum::numerics {

#if VUM_HAVE_AVX2
void ExpSinCos(const Lanes& x, const Lanes& y, Lanes& e, Lanes& s, Lanes& c)
{
    for (int i = 0; i < LaneCount; i += 4) {
        _mm256_store_pd(&e.v[i], Sleef_expd4_u10avx2(_mm256_load_pd(&x.v[i])));
        const Sleef___m256d_2 sc = Sleef_sincosd4_u35avx2(_mm256_load_pd(&y.v[i]));
        _mm256_store_pd(&s.v[i], sc.x);
        _mm256_store_pd(&c.v[i], sc.y);
    }
}
#else
void ExpSinCos(const Lanes& x, const Lanes& y, Lanes& e, Lanes& s, Lanes& c)
{
    for (int i = 0; i < LaneCount; i += 2) {
        _mm_store_pd(&e.v[i], Sleef_expd2_u10(_mm_load_pd(&x.v[i])));
        const Sleef___m128d_2 sc = Sleef_sincosd2_u35(_mm_load_pd(&y.v[i]));
        _mm_store_pd(&s.v[i], sc.x);
        _mm_store_pd(&c.v[i], sc.y);
    }
}
#endif

} // namespace vum::numerics
