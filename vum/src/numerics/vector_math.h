// Elementary functions on a block of lanes, vectorised with SLEEF at the widest width the
// processor offers (AVX2 when present, SSE2 otherwise).
#pragma once

#include "numerics/lanes.h"

namespace vum::numerics {

// e^{x} and the sine and cosine of y, lane by lane (SLEEF's 1.0- and 3.5-ulp functions).
void ExpSinCos(const Lanes& x, const Lanes& y, Lanes& exponential, Lanes& sine, Lanes& cosine);

// The same with AVX2, which ExpSinCos calls on processors that have it.
void ExpSinCosAvx2(const Lanes& x, const Lanes& y, Lanes& exponential, Lanes& sine, Lanes& cosine);

} // namespace vum::numerics
