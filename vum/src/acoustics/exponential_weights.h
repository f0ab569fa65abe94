// The weights of the Riccati integrator's exponential Runge–Kutta steps, entry by entry of the
// reflection matrix: φ-functions of the frozen decay and the stage weights made of them.
#pragma once

#include <Eigen/Dense>

namespace vum::acoustics {

// The weights of the exponential Runge–Kutta step of length τ, entry by entry (the frozen
// decay L̄ is diagonal in the entries of R), h folded in: a_ij and b_i of the stages.
struct StepWeights
{
    explicit StepWeights(int n);
    Eigen::ArrayXXcd decayHalf, decayWhole; // e^{τL̄/2}, e^{τL̄} entry by entry
    Eigen::ArrayXXcd a21, a31, a32, a41, a42, a51, a52, a54, b1, b4, b5;
};

// The weights of the step of h (single) and of the two steps of h/2 (halves) for the frozen
// decay L̄_mn = −j(q̄_m + q̄_n), from q̄ (mean) and e^{−j·q̄·h/4} (quarterDecay) per mode.
void ExponentialWeights(double h, const Eigen::VectorXcd& mean,
                        const Eigen::VectorXcd& quarterDecay, StepWeights& single,
                        StepWeights& halves);

} // namespace vum::acoustics
