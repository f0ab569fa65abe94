// Cone transfer matrix in the τ/sinc/g form, which has no division by L or by r2 − r1.
#include "acoustics/cone_transfer.h"

#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr Complex J(0, 1);

} // namespace

TransferMatrix ConeTransfer(const ConeGeometry& cone, Complex kTilde, Complex zeta, double rhoC)
{
    const double r1 = cone.r1, r2 = cone.r2;
    const double tau1 = (r2 - r1) / r1, tau2 = (r2 - r1) / r2;
    const Complex z = kTilde * cone.length;
    Complex cosine, sine, sinc, g;
    if (std::abs(z) < 0.05) {
        const Complex z2 = z * z;
        cosine = std::cos(z);
        sine = std::sin(z);
        sinc = 1.0 - z2 / 6.0 + z2 * z2 / 120.0;
        g = z * (1.0 / 3 - z2 / 30.0 + z2 * z2 / 840.0);
    } else {
        // Everything multiplied by 2e^{−jz}; |E| ≤ 1 because Im z ≤ 0.
        const Complex e = std::exp(-2.0 * J * z);
        const Complex inverse = 1.0 / z;
        cosine = 1.0 + e;
        sine = -J * (1.0 - e);
        sinc = sine * inverse;
        g = (sinc - cosine) * inverse;
    }
    const double area = Pi * r1 * r2;
    TransferMatrix t;
    t.a = (r2 / r1) * cosine - tau1 * sinc;
    t.b = J * zeta * (rhoC / area) * sine;
    t.c = J * (area / (rhoC * zeta)) * (sine + tau1 * tau2 * g);
    t.d = (r1 / r2) * cosine + tau2 * sinc;
    return t;
}

double LogMeanRadius(double r1, double r2)
{
    if (r1 == r2)
        return r1;
    return (r2 - r1) / std::log1p((r2 - r1) / r1);
}

} // namespace vum::acoustics
