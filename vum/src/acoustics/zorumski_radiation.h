// Zorumski's radiation impedance matrix of a baffled circular duct for the modes of
// DuctModes, normalised by Z₀ = ρc/S (Zorumski 1973; Kemp 2002). Z_00 is the baffled piston.
#pragma once

#include "acoustics/duct_modes.h"

#include <Eigen/Dense>
#include <vector>

namespace vum::acoustics {

class ZorumskiRadiation
{
public:
    explicit ZorumskiRadiation(const DuctModes& modes);

    // Z/Z₀ at ka > 0 into out (N×N, symmetric); the zero matrix at ka = 0. scratch holds the
    // per-node mode functions (size N), so that nothing is allocated.
    void Compute(double ka, Eigen::MatrixXcd& out, Eigen::VectorXd& scratch) const;

private:
    void Accumulate(double x, double weight, Eigen::MatrixXd& sum, Eigen::VectorXd& g) const;

    std::vector<double> zeros, limits;
    std::vector<double> nodes, weights; // Gauss–Legendre on [−1, 1]
    double reactiveEnd;                 // X, a whole number of π/2 panels
};

} // namespace vum::acoustics
