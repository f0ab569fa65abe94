/*
 * Asks the processor for its vector instructions on the first call and keeps each answer for later
 * ones.
 */
#include "numerics/processor_features.h"

namespace vum::numerics {

bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        // AVX2 alone gives false: kernels may fuse multiply-adds too.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has;
}

bool HasAvx512()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return has;
}

} // namespace vum::numerics
