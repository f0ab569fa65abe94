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

    // Per-node mode functions and partial sums, sized once so that nothing is allocated.
    struct Scratch
    {
        explicit Scratch(int modes) : g(modes), sum(modes, modes) {}
        Eigen::VectorXd g;
        Eigen::MatrixXd sum;
    };

    // Z/Z₀ at ka > 0 into out (N×N, symmetric); the zero matrix at ka = 0.
    void Compute(double ka, Eigen::MatrixXcd& out, Scratch& scratch) const;

private:
    void Accumulate(double x, double weight, Scratch& scratch) const;

    std::vector<double> zeros, limits;
    std::vector<double> nodes, weights; // Gauss–Legendre on [−1, 1]
    double reactiveEnd;                 // X, a whole number of π/2 panels
};

} // namespace vum::acoustics
