// The exact radiation of an unflanged thin-walled pipe (Levine & Schwinger 1948): the reference
// the library's fit is tested against, its integrals by adaptive Gauss–Kronrod quadrature.
#pragma once

#include "acoustics/unflanged_radiation.h"
#include "base/pi.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::test {
namespace levine_schwinger {

template <class F> inline double Integrate(F f, double from, double to)
{
    return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(f, from, to, 15, 1e-13);
}

// ln(1/(2·I1(x)·K1(x))); the product over- and underflows separately for large x.
inline double LogInverseProduct(double x)
{
    if (x > 50)
        return std::log(x * (1 + 3 / (8 * x * x)));
    return -std::log(2 * boost::math::cyl_bessel_i(1, x) * boost::math::cyl_bessel_k(1, x));
}

} // namespace levine_schwinger

// |R| and ℓ/a at the open end, valid for ka < 3.8317.
inline acoustics::EndReflection LevineSchwinger(double ka)
{
    using boost::math::cyl_bessel_i;
    using boost::math::cyl_bessel_k;
    auto phase = [ka](double x) {
        if (x == 0)
            return 0.0;
        const double ratio = cyl_bessel_k(1, x) / (Pi * cyl_bessel_i(1, x));
        return std::atan(ratio) * (1 - ka / std::hypot(x, ka)) / x;
    };
    const double phaseIntegral =
        levine_schwinger::Integrate(phase, 0, 1) + levine_schwinger::Integrate(phase, 1, 40);
    acoustics::EndReflection end;
    end.modulus = std::sqrt(Pi * ka) * std::exp(-ka + phaseIntegral / Pi);

    // First part with x = ka·sinθ, which removes the inverse square root.
    auto radiating = [ka](double theta) {
        const double x = ka * std::sin(theta);
        if (x == 0)
            return 0.0;
        const double j1 = boost::math::cyl_bessel_j(1.0, x), y1 = boost::math::cyl_neumann(1.0, x);
        return std::log(Pi * std::abs(j1) * std::hypot(j1, y1)) / x;
    };
    auto reactive = [ka](double x) {
        if (x == 0)
            return 0.0;
        return levine_schwinger::LogInverseProduct(x) / (x * std::hypot(x, ka));
    };
    constexpr double End = 2000;
    const double tail = (std::log(End) + 1) / End;
    end.lengthRatio = (levine_schwinger::Integrate(radiating, 0, Pi / 2) +
                       levine_schwinger::Integrate(reactive, 0, 1) +
                       levine_schwinger::Integrate(reactive, 1, 50) +
                       levine_schwinger::Integrate(reactive, 50, End) + tail) /
                      Pi;
    return end;
}

} // namespace vum::test
