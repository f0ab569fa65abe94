// Mode matching at an abrupt change of radius: P_small = F·P_large and U_large = Fᵀ·U_small.
#pragma once

#include "acoustics/duct_modes.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// F_mn = 2β·γ_n·J1(β·γ_n) / ((β²γ_n² − γ_m²)·J0(γ_n)), β = a_small/a_large ≤ 1.
Eigen::MatrixXd ModeMatching(const DuctModes& modes, double beta);

} // namespace vum::acoustics
