// The weights of the Riccati integrator's exponential Runge–Kutta steps, entry by entry of the
// reflection matrix: φ-functions of the frozen decay and the stage weights made of them.
#pragma once

#include <Eigen/Dense>

namespace vum::numerics {

// The weights of the exponential Runge–Kutta step of length τ, entry by entry (the frozen
// decay L̄ is diagonal in the entries of R), h folded in: a_ij and b_i of the stages. A wider
// state (a duct's scattering matrix, n × 3n) has them for each of its n × n blocks.
struct StepWeights
{
    StepWeights(int n, int columns);
    Eigen::ArrayXXcd decayHalf, decayWhole; // e^{τL̄/2}, e^{τL̄} entry by entry
    Eigen::ArrayXXcd a21, a31, a32, a41, a42, a51, a52, a54, b1, b4, b5;
};

// The weights of the step of h (single) and of the two steps of h/2 (halves) for the frozen
// decay L̄_mn = −j(q̄_m + q̄_n), from q̄ (mean) and e^{−j·q̄·h/4} (quarterDecay) per mode.
void ExponentialWeights(double h, const Eigen::VectorXcd& mean,
                        const Eigen::VectorXcd& quarterDecay, StepWeights& single,
                        StepWeights& halves);

// The same for L̄_mn = −j·b_n, alike down each column, into the columns of single and halves
// from firstColumn on: b and e^{−j·b·h/4} by column. Computed once per column, into singleRow
// and halvesRow (1 × as many columns), and copied down.
void ColumnWeights(double h, const Eigen::VectorXcd& columnMean,
                   const Eigen::VectorXcd& columnQuarterDecay, Eigen::Index firstColumn,
                   StepWeights& singleRow, StepWeights& halvesRow, StepWeights& single,
                   StepWeights& halves);

} // namespace vum::numerics
