// The square root of a complex number on the branch of waves that decay along the duct,
// Im ≤ 0: the modal wavenumbers' branch. Written out in real arithmetic, since the library's
// csqrt (by way of hypot) cost more than the rest of a point's wavenumbers.
#pragma once

#include <cmath>
#include <complex>

namespace vum::numerics {

// ±sqrt(x) with Im ≤ 0. |x| is taken as sqrt(re² + im²): wavenumbers squared are far from the
// limits of squaring. The larger part of the root comes from a sum without cancellation, the
// smaller one from it by division.
inline std::complex<double> DecayingRoot(std::complex<double> x)
{
    const double re = x.real(), im = x.imag();
    const double t = std::sqrt(0.5 * (std::sqrt(re * re + im * im) + std::abs(re)));
    if (t == 0)
        return 0;
    const double other = std::abs(im) / (2 * t);
    // Principal root: (t, im/2t) for re ≥ 0, (|im|/2t, ±t) otherwise; then the sign for Im ≤ 0.
    if (re >= 0)
        return im > 0 ? std::complex<double>(-t, -other) : std::complex<double>(t, -other);
    return {im > 0 ? -other : other, -t};
}

} // namespace vum::numerics
