// The scattering matrix of one duct over a band of frequencies, interpolated from its values at
// a few frequencies, so that a sweep integrates the duct at those alone. A duct's scattering
// matrix is smooth in frequency (it has no resonances of its own), apart from the delay of
// its length, which is taken out, and the √ω of the wall losses, which the variable u = √ω
// makes smooth. The values are taken at Chebyshev points of u, and their number is doubled,
// keeping those computed, until the Chebyshev series' last coefficients are negligible.
#pragma once

#include <Eigen/Dense>
#include <vector>

namespace vum::engine {

class ScatteringTable
{
public:
    // For lowOmega ≤ ω ≤ highOmega; delay = length / sound speed.
    ScatteringTable(double lowOmega, double highOmega, double delay, int nodes);

    int NodeCount() const { return int(u.size()); }
    double NodeOmega(int node) const { return u[node] * u[node]; }
    bool Known(int node) const { return known[node]; }
    void SetValue(int node, const Eigen::MatrixXcd& scattering);

    // With every value known: whether the interpolation is good to about tolerance (absolute,
    // in the entries), judged by the series' last two coefficients.
    bool Converged(double tolerance) const;
    // Twice the nodes (less one); those computed stay, the new ones are unknown.
    void Refine();

    bool Covers(double omega) const { return omega >= lowOmega && omega <= highOmega; }
    // The interpolated matrix at omega (within the band), into out.
    void Evaluate(double omega, Eigen::MatrixXcd& out) const;

private:
    void PlaceNodes(int count);

    double lowOmega, highOmega, delay, lowU, highU;
    std::vector<double> u;                // the nodes, √ω
    std::vector<Eigen::MatrixXcd> values; // delay taken out
    std::vector<bool> known;
};

} // namespace vum::engine
