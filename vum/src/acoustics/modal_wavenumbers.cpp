// k_n² = k² − α_n² − (2jk/a)·e^{jπ/4}·√k·[(1 − α_n²/k²)·√ℓ_v + (γ−1)·√ℓ_t] for n ≥ 1.
#include "acoustics/modal_wavenumbers.h"

#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {

std::complex<double> WallLoss(const AirProperties& air, double radius, double omega, double alpha,
                              bool losses)
{
    if (!losses)
        return 0;
    const double k = omega / air.soundSpeed;
    const std::complex<double> factor =
        std::complex<double>(0, 2 * k / radius) * std::polar(std::sqrt(k), Pi / 4);
    return factor * ((1 - alpha * alpha / (k * k)) * std::sqrt(air.ViscousLength()) +
                     (air.heatRatio - 1) * std::sqrt(air.ThermalLength()));
}

void ModalWavenumbers(const AirProperties& air, const DuctModes& modes, double radius, double omega,
                      bool losses, double bendFactor, Eigen::VectorXcd& k, Eigen::VectorXcd& zc)
{
    const double k0 = omega / air.soundSpeed;
    const double scale = omega * air.density / (Pi * radius * radius); // ωρ/S
    const LineConstants plane = CylinderLine(air, radius, omega, losses, bendFactor);
    k[0] = std::complex<double>(0, -1) * plane.gamma;
    zc[0] = plane.impedance;
    for (int n = 1; n < modes.Count(); ++n) {
        const double alpha = modes.zeros[n] / radius;
        std::complex<double> kn =
            std::sqrt(k0 * k0 - alpha * alpha - WallLoss(air, radius, omega, alpha, losses));
        if (kn.imag() > 0)
            kn = -kn;
        k[n] = kn;
        zc[n] = scale / kn;
    }
}

} // namespace vum::acoustics
