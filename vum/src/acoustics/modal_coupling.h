// The matrices that couple the local-mode amplitudes of the Riccati equation where the wall
// slopes: their part off the diagonal, which makes up nearly all of their entries.
#pragma once

#include "acoustics/duct_modes.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// The modes' slope coupling E_nm, held both ways round so that columns of either are contiguous.
struct SlopeCoupling
{
    explicit SlopeCoupling(const DuctModes& modes);
    Eigen::MatrixXd e, transposed; // E_nm at (n, m) and at (m, n)
};

// With s = a'/a and G_nm = s·Z_r,n·E_mn/Z_r,m: A = Δ = (s·E − G)/2 and B = Γ = (s·E + G)/2. The
// diagonals, which gain D/2 and ∓Ô/2 as well, are left for the caller to complete.
void CouplingMatrices(double s, const SlopeCoupling& coupling, const Eigen::VectorXcd& reference,
                      Eigen::MatrixXcd& alpha, Eigen::MatrixXcd& beta, Eigen::MatrixXcd& gamma,
                      Eigen::MatrixXcd& delta);

} // namespace vum::acoustics
