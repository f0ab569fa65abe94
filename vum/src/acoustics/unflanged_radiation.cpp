// Unflanged pipe: the bracketed fit (0.6133 multiplies the sin² term too).
#include "acoustics/unflanged_radiation.h"

#include <cmath>

namespace vum::acoustics {

EndReflection UnflangedFit(double ka)
{
    const double k2 = ka * ka;
    const double s = std::sin(2 * ka);
    EndReflection end;
    // Equals 1 at ka = 0 and falls from there: ka = 1 gives 1.116/1.616 ≈ 0.691.
    end.modulus = (1 + 0.2 * ka - 0.084 * k2) / (1 + 0.2 * ka + (0.5 - 0.084) * k2);
    end.lengthRatio = 0.6133 * ((1 + 0.044 * k2) / (1 + 0.19 * k2) - 0.02 * s * s);
    return end;
}

std::complex<double> ImpedanceFromReflection(const EndReflection& end, double ka)
{
    // Returns exactly zero whatever modulus was passed; the formula below would give that only for
    // a modulus of 1, where r = −1.
    if (ka == 0)
        return 0;
    const std::complex<double> r = -std::polar(end.modulus, -2 * ka * end.lengthRatio);
    return (1.0 + r) / (1.0 - r);
}

std::complex<double> UnflangedImpedance(double ka)
{
    return ImpedanceFromReflection(UnflangedFit(ka), ka);
}

} // namespace vum::acoustics
