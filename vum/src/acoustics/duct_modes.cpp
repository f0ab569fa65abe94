// Zeros of J1 from Boost.Math, and the matrix that couples the modes along a sloping wall.
#include "acoustics/duct_modes.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::acoustics {

DuctModes::DuctModes(int count) : zeros(count, 0.0), j0(count, 1.0)
{
    for (int n = 1; n < count; ++n) {
        zeros[n] = boost::math::cyl_bessel_j_zero(1.0, n);
        j0[n] = boost::math::cyl_bessel_j(0, zeros[n]);
    }
    slopeCoupling.assign(count, std::vector<double>(count, 0.0));
    for (int n = 0; n < count; ++n) {
        for (int m = 1; m < count; ++m) {
            if (m != n) {
                const double gm = zeros[m] * zeros[m];
                slopeCoupling[n][m] = 2 * gm / (gm - zeros[n] * zeros[n]);
            }
        }
    }
}

} // namespace vum::acoustics
