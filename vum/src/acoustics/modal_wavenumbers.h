// Modal wavenumbers k_n and characteristic impedances Z_c,n of a circular duct, with the
// boundary-layer losses of every mode (Bruneau et al. 1987): Zwikker–Kosten for the plane mode,
// the wall-admittance perturbation for the others. Branch: Im k_n ≤ 0.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/duct_modes.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// Loss term of a higher mode: k_n² = k² − α_n² − WallLoss (0 without losses).
std::complex<double> WallLoss(const AirProperties& air, double radius, double omega, double alpha,
                              bool losses);

// Fills k and zc (sized to the mode count). bendFactor applies to the plane mode only.
void ModalWavenumbers(const AirProperties& air, const DuctModes& modes, double radius, double omega,
                      bool losses, double bendFactor, Eigen::VectorXcd& k, Eigen::VectorXcd& zc);

} // namespace vum::acoustics
