// The AVX2 version of ExpSinCos, in a file compiled for AVX2 with FMA as a whole (see
// vum/CMakeLists.txt): SLEEF declares its AVX2 functions only there, and clang passes 256-bit
// vectors in registers, as SLEEF takes them, only when the whole file targets AVX; a function's
// target attribute does not change that. Nothing here may be called on a processor without AVX2.
#include "numerics/vector_math.h"

#include <immintrin.h>
#include <sleef.h>

namespace vum::numerics {

void ExpSinCosAvx2(const Lanes& x, const Lanes& y, Lanes& e, Lanes& s, Lanes& c)
{
    for (int i = 0; i < LaneCount; i += 4) {
        _mm256_store_pd(&e.v[i], Sleef_expd4_u10avx2(_mm256_load_pd(&x.v[i])));
        const Sleef___m256d_2 sc = Sleef_sincosd4_u35avx2(_mm256_load_pd(&y.v[i]));
        _mm256_store_pd(&s.v[i], sc.x);
        _mm256_store_pd(&c.v[i], sc.y);
    }
}

} // namespace vum::numerics
