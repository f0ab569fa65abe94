// Unflanged pipe: the bracketed fit (0.6133 multiplies the sin² term too) and the
// Levine–Schwinger integrals evaluated with adaptive Gauss–Kronrod quadrature.
#include "acoustics/unflanged_radiation.h"

#include "base/pi.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>

namespace vum::acoustics {
namespace {

template <class F> double Integrate(F f, double from, double to)
{
    return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(f, from, to, 15, 1e-13);
}

// ln(1/(2·I1(x)·K1(x))); the product over- and underflows separately for large x.
double LogInverseProduct(double x)
{
    // For large x, 2·I1·K1 ≈ (1 − 3/(8x²))/x, so the logarithm of its reciprocal needs neither
    // factor.
    if (x > 50)
        return std::log(x * (1 + 3 / (8 * x * x)));
    return -std::log(2 * boost::math::cyl_bessel_i(1, x) * boost::math::cyl_bessel_k(1, x));
}

} // namespace

// At ka = 0 this gives modulus 1 and ℓ/a = 0.6133; at ka = 1, 1.116/1.616 ≈ 0.691 and about 0.528.
EndReflection UnflangedFit(double ka)
{
    const double k2 = ka * ka;
    const double s = std::sin(2 * ka);
    EndReflection end;
    end.modulus = (1 + 0.2 * ka - 0.084 * k2) / (1 + 0.2 * ka + (0.5 - 0.084) * k2);
    end.lengthRatio = 0.6133 * ((1 + 0.044 * k2) / (1 + 0.19 * k2) - 0.02 * s * s);
    return end;
}

EndReflection LevineSchwinger(double ka)
{
    using boost::math::cyl_bessel_i;
    using boost::math::cyl_bessel_k;
    // 1 − ka/hypot(x, ka) falls as x² near zero and outweighs the 1/x, so for ka > 0 the
    // integrand's limit at x = 0 is 0.
    auto phase = [ka](double x) {
        if (x == 0)
            return 0.0;
        const double ratio = cyl_bessel_k(1, x) / (Pi * cyl_bessel_i(1, x));
        return std::atan(ratio) * (1 - ka / std::hypot(x, ka)) / x;
    };
    // K1/I1 decays like π·e^{−2x}, so the part beyond 40 is of order e^{−80} and is dropped.
    const double phaseIntegral = Integrate(phase, 0, 1) + Integrate(phase, 1, 40);
    EndReflection end;
    end.modulus = std::sqrt(Pi * ka) * std::exp(-ka + phaseIntegral / Pi);

    // First part with x = ka·sinθ, which removes the inverse square root.
    auto radiating = [ka](double theta) {
        const double x = ka * std::sin(theta);
        if (x == 0)
            return 0.0;
        const double j1 = boost::math::cyl_bessel_j(1.0, x), y1 = boost::math::cyl_neumann(1.0, x);
        // The product tends to 1 as x → 0, so its logarithm vanishes there; at J1's first zero,
        // 3.8317, the logarithm diverges, which sets the bound on ka.
        return std::log(Pi * std::abs(j1) * std::hypot(j1, y1)) / x;
    };
    auto reactive = [ka](double x) {
        if (x == 0)
            return 0.0;
        return LogInverseProduct(x) / (x * std::hypot(x, ka));
    };
    constexpr double End = 2000;
    // Beyond End the integrand is close to ln x/x², whose integral to infinity is (ln End +
    // 1)/End, about 0.0043.
    const double tail = (std::log(End) + 1) / End;
    // The break at 50 matches the change of formula in LogInverseProduct, so no interval straddles
    // it.
    end.lengthRatio = (Integrate(radiating, 0, Pi / 2) + Integrate(reactive, 0, 1) +
                       Integrate(reactive, 1, 50) + Integrate(reactive, 50, End) + tail) /
                      Pi;
    return end;
}

std::complex<double> ImpedanceFromReflection(const EndReflection& end, double ka)
{
    if (ka == 0)
        return 0;
    const std::complex<double> r = -std::polar(end.modulus, -2 * ka * end.lengthRatio);
    // With UnflangedFit at ka = 1, r ≈ −0.340 + 0.601j and the result is about 0.24 + 0.56j.
    return (1.0 + r) / (1.0 - r);
}

std::complex<double> UnflangedImpedance(double ka)
{
    return ImpedanceFromReflection(UnflangedFit(ka), ka);
}

} // namespace vum::acoustics
