// The matrices that couple the local-mode amplitudes of the Riccati equation where the wall
// slopes: their part off the diagonal, which makes up nearly all of their entries.
#pragma once

#include "acoustics/duct_modes.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// The modes' slope coupling where the wall slopes (Pagneux, Amir & Kergomard 1996;
// acoustics.md §7.7): E_nm = 2·γ_m²/(γ_m² − γ_n²) for m ≠ n, m ≥ 1; E_n0 = E_nn = 0, with γ_n
// the zeros of J1. It enters dP/dx = −diag(j·k_n·Z_c,n)·U + (a'/a)·E·P and
// dU/dx = −diag(j·k_n/Z_c,n)·P − (a'/a)·Eᵀ·U. Held both ways round so that columns of either
// are contiguous.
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
