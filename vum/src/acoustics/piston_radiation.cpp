// Baffled piston: J1 and Struve H1 of 2ka, with series where the closed form cancels.
#include "acoustics/piston_radiation.h"

#include "base/pi.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::acoustics {
namespace {

// 1 − 2·J1(x)/x, by its series for small x where the difference cancels.
double OneMinusJinc(double x)
{
    if (x >= 2)
        return 1 - 2 * boost::math::cyl_bessel_j(1.0, x) / x;
    const double q = x * x / 4;
    double term = 1, sum = 0;
    for (int k = 1; k < 30; ++k) {
        term *= -q / (k * (k + 1.0));
        sum -= term;
        if (std::abs(term) < 1e-18 * std::abs(sum))
            break;
    }
    return sum;
}

} // namespace

double StruveH1(double x)
{
    if (x <= 20) {
        const double q = x * x / 4;
        double term = q / (3 * Pi / 8); // (x/2)² / (Γ(3/2)·Γ(5/2))
        double sum = term;
        for (int k = 0; k < 200 && std::abs(term) > 1e-17 * std::abs(sum); ++k) {
            term *= -q / ((k + 1.5) * (k + 2.5));
            sum += term;
        }
        return sum;
    }
    const double u = 1 / (x * x);
    const double tail = 1 + u * (1 + u * (-3 + u * (45 + u * (-1575 + u * 99225))));
    return boost::math::cyl_neumann(1.0, x) + 2 / Pi * tail;
}

std::complex<double> PistonImpedance(double ka)
{
    if (ka == 0)
        return 0;
    return {OneMinusJinc(2 * ka), StruveH1(2 * ka) / ka};
}

} // namespace vum::acoustics
