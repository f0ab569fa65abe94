// The Zwikker–Kosten function from its definition, by a route of its own (none of the library's
// series, expansions or tables): the reference the library's fast form is tested against.
#pragma once

#include <cmath>
#include <complex>

namespace vum::test {

// F(r) = 2·J1(z)/(z·J0(z)), z = e^{−jπ/4}·r, r ≥ 0, with J1/J0 from the continued fraction
// J1/J0 = 1/(2/z − 1/(4/z − 1/(6/z − ...))) of the recurrence J_{n−1} + J_{n+1} = (2n/z)·J_n,
// by the modified Lentz method. Slow at large r (about r/2 terms).
inline std::complex<double> ZwikkerKostenFByDefinition(double r)
{
    using Complex = std::complex<double>;
    if (r == 0)
        return 1;
    const Complex z = Complex(1, -1) * (r / std::sqrt(2.0));
    constexpr double tiny = 1e-300;
    Complex ratio = tiny, c = ratio, d = 0;
    for (int n = 1; n < 1000000; ++n) {
        const double a = n == 1 ? 1 : -1;
        const Complex b = 2.0 * n / z;
        d = b + a * d;
        if (d == 0.0)
            d = tiny;
        c = b + a / c;
        if (c == 0.0)
            c = tiny;
        d = 1.0 / d;
        const Complex delta = c * d;
        ratio *= delta;
        if (std::abs(delta - 1.0) < 1e-16)
            break;
    }
    return 2.0 / z * ratio;
}

} // namespace vum::test
