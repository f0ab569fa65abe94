// The multimodal method's matrix kernel against Eigen's own product: every size compiled with the
// size fixed, and others that take the general loop, adding and subtracting.
#include "numerics/complex_product.h"

#include <gtest/gtest.h>

namespace vum::numerics {
namespace {

TEST(ComplexProduct, AccumulatesAsEigensProduct)
{
    for (int n : {1, 2, 3, 4, 5, 8, 12, 16, 31, 32, 33, 64}) {
        for (bool subtract : {false, true}) {
            SCOPED_TRACE(testing::Message() << "n = " << n << (subtract ? ", subtract" : ""));
            const Eigen::MatrixXcd a = Eigen::MatrixXcd::Random(n, n);
            const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(n, n);
            const Eigen::MatrixXcd start = Eigen::MatrixXcd::Random(n, n);
            Eigen::MatrixXcd c = start;
            MultiplyAccumulate(a, b, c, subtract);
            const Eigen::MatrixXcd expected = subtract ? Eigen::MatrixXcd(start - a * b)
                                                       : Eigen::MatrixXcd(start + a * b);
            EXPECT_LE((c - expected).cwiseAbs().maxCoeff(), 1e-13 * n);
        }
    }
}

} // namespace
} // namespace vum::numerics
