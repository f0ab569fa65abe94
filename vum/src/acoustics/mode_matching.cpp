// The projection of the large duct's modes on the small duct's modes over the common area.
#include "acoustics/mode_matching.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::acoustics {

Eigen::MatrixXd ModeMatching(const DuctModes& modes, double beta)
{
    const int count = modes.Count();
    if (beta == 1)
        return Eigen::MatrixXd::Identity(count, count);
    Eigen::MatrixXd f = Eigen::MatrixXd::Zero(count, count);
    f(0, 0) = 1;
    for (int n = 1; n < count; ++n) {
        const double x = beta * modes.zeros[n];
        const double numerator =
            2 * beta * modes.zeros[n] * boost::math::cyl_bessel_j(1.0, x) / modes.j0[n];
        for (int m = 0; m < count; ++m) {
            const double gm = modes.zeros[m];
            f(m, n) = numerator / (x * x - gm * gm);
        }
    }
    return f;
}

} // namespace vum::acoustics
