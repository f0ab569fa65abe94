// A broken promise of the code under test stops the fuzzer with the reason, so the input that
// broke it is saved.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vum/vum.h>

#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

// The air column takes energy in, it never gives any out: a real part below zero by more than
// round-off is a fault.
inline bool Passive(const VUMTriple& point)
{
    return point.re >= -1e-6 * std::hypot(point.re, point.im);
}
