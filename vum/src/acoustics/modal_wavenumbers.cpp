// k_n² = k² − α_n² − (2jk/a)·e^{jπ/4}·√k·[(1 − α_n²/k²)·√ℓ_v + (γ−1)·√ℓ_t] for n ≥ 1.
#include "acoustics/modal_wavenumbers.h"

#include "numerics/decaying_root.h"
#include "acoustics/zwikker_kosten.h"
#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {

// Splits the boundary-layer loss of the higher modes into a constant and a coefficient of α², so a
// loop over modes needs no new square roots. ModalWavenumbers builds one WallLoss per call and
// uses it for n ≥ 1, while the plane mode comes from CylinderLine. With losses, omega must not be
// zero, because perAlphaSquared divides by k².
WallLoss::WallLoss(const AirProperties& air, double radius, double omega, bool losses)
{
    // std::complex members start at zero, so returning here leaves a loss term of exactly zero.
    if (!losses)
        return;
    const double k = omega / air.soundSpeed;
    const std::complex<double> factor =
        std::complex<double>(0, 2 * k / radius) * std::polar(std::sqrt(k), Pi / 4);
    const double viscous = std::sqrt(air.ViscousLength());
    constant = factor * (viscous + (air.heatRatio - 1) * std::sqrt(air.ThermalLength()));
    perAlphaSquared = -factor * (viscous / (k * k));
}

void ModalWavenumbers(const AirProperties& air, const DuctModes& modes, double radius, double omega,
                      bool losses, double bendFactor, Eigen::VectorXcd& k, Eigen::VectorXcd& zc)
{
    const double k0 = omega / air.soundSpeed;
    const double scale = omega * air.density / (Pi * radius * radius); // ωρ/S
    const LineConstants plane = CylinderLine(air, radius, omega, losses, bendFactor);
    const WallLoss wall(air, radius, omega, losses);
    // The propagation constant Γ and the wavenumber are related by Γ = jk, hence the factor −j.
    k[0] = std::complex<double>(0, -1) * plane.gamma;
    zc[0] = plane.impedance;
    for (int n = 1; n < modes.Count(); ++n) {
        const double alpha = modes.zeros[n] / radius;
        k[n] = numerics::DecayingRoot(k0 * k0 - alpha * alpha - wall(alpha));
        zc[n] = scale / k[n];
    }
}

} // namespace vum::acoustics
