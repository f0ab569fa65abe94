// Modal wavenumbers k_n and characteristic impedances Z_c,n of a circular duct, with the
// boundary-layer losses of every mode (Bruneau et al. 1987): Zwikker–Kosten for the plane mode,
// the wall-admittance perturbation for the others. Branch: Im k_n ≤ 0.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/duct_modes.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// Loss term of a higher mode: k_n² = k² − α_n² − wall(α_n) (0 without losses). Linear in α_n², so
// its two coefficients are found once per radius and frequency.
struct WallLoss
{
    WallLoss(const AirProperties& air, double radius, double omega, bool losses);
    std::complex<double> operator()(double alpha) const
    {
        return constant + perAlphaSquared * (alpha * alpha);
    }
    std::complex<double> constant, perAlphaSquared;
};

// Fills k and zc (sized to the mode count). bendFactor applies to the plane mode only.
void ModalWavenumbers(const AirProperties& air, const DuctModes& modes, double radius, double omega,
                      bool losses, double bendFactor, Eigen::VectorXcd& k, Eigen::VectorXcd& zc);

} // namespace vum::acoustics
