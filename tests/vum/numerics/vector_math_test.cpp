// The vectorised e^x, sin and cos against the standard library's, lane by lane: every lane has
// its own argument, so that a lane lost between the library and SLEEF (half of a vector passed
// the wrong way) shows. Within a few ulps of each value, SLEEF's bounds.
#include "numerics/vector_math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vum::numerics {
namespace {

TEST(VectorMath, EveryLaneGetsItsOwnExponentialSineAndCosine)
{
    Lanes x, y, exponential, sine, cosine;
    for (int i = 0; i < LaneCount; ++i) {
        x[i] = -6.0 + 0.77 * i;
        y[i] = -40.0 + 5.3 * i;
    }
    ExpSinCos(x, y, exponential, sine, cosine);
    const double ulp = std::numeric_limits<double>::epsilon();
    for (int i = 0; i < LaneCount; ++i) {
        SCOPED_TRACE(testing::Message() << "lane " << i);
        EXPECT_NEAR(exponential[i], std::exp(x[i]), 2 * ulp * std::exp(x[i]));
        EXPECT_NEAR(sine[i], std::sin(y[i]), 8 * ulp);
        EXPECT_NEAR(cosine[i], std::cos(y[i]), 8 * ulp);
    }
}

} // namespace
} // namespace vum::numerics
