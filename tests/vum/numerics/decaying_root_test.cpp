// The modal wavenumbers' square root against the standard library's, with the branch Im ≤ 0, in
// every quadrant and on the axes (up to the sign of a zero part).
#include "numerics/decaying_root.h"

#include <gtest/gtest.h>

namespace vum::numerics {
namespace {

TEST(DecayingRoot, IsTheStandardRootOnTheDecayingBranch)
{
    using Complex = std::complex<double>;
    const Complex cases[] = {{4, 0},       {-4, 0},        {0, 4},        {0, -4},
                             {3, 4},       {-3, 4},        {3, -4},       {-3, -4},
                             {-1e8, 3e3},  {-1e8, -3e3},   {1e8, 2.5e-3}, {2.5e-3, -1e8},
                             {-4e4, 1e-9}, {-7e15, 1.3e12}};
    for (const Complex x : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << x);
        Complex expected = std::sqrt(x);
        if (expected.imag() > 0)
            expected = -expected;
        const Complex root = DecayingRoot(x);
        EXPECT_LE(root.imag(), 0);
        EXPECT_LE(std::abs(root - expected), 4e-16 * std::abs(expected));
        EXPECT_LE(std::abs(root * root - x), 1e-15 * std::abs(x));
    }
    EXPECT_EQ(DecayingRoot(0.0), 0.0);
}

} // namespace
} // namespace vum::numerics
