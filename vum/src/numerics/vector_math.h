// Elementary functions on a block of lanes, vectorised with SLEEF (AVX2 from x86-64-v3 on, SSE2
// below).
#pragma once

#include "numerics/lanes.h"

namespace vum::numerics {

// e^{x} and the sine and cosine of y, lane by lane (SLEEF's 1.0- and 3.5-ulp functions).
void ExpSinCos(const Lanes& x, const Lanes& y, Lanes& exponential, Lanes& sine, Lanes& cosine);

} // namespace vum::numerics
