// One matrix that depends on frequency alone (a duct's scattering matrix, a radiation matrix)
// over a band of frequencies, interpolated from its values at a few frequencies, so that a sweep
// computes it at those alone. A duct's scattering matrix is smooth in frequency (it has no
// resonances of its own), apart from the delay of its length, which is taken out, and the
// boundary layers of the wall losses, whose thickness goes as 1/√ω. The values are taken at
// Chebyshev points of a variable x of ω, and their number is doubled, keeping those computed, until
// the Chebyshev series' last coefficients are negligible. x is log ω for a short duct, whose matrix
// changes mostly through its losses (the 1/√ω is smooth in log ω), and √ω for a long one, whose
// echoes oscillate in ω (log ω would crowd them at the top of the band).
#pragma once

#include <Eigen/Dense>
#include <cmath>
#include <vector>

namespace vum::engine {

class BandInterpolant
{
public:
    // For lowOmega ≤ ω ≤ highOmega; delay: length / sound speed for a duct, 0 for a radiation
    // matrix.
    BandInterpolant(double lowOmega, double highOmega, double delay, int nodes);

    int NodeCount() const { return int(x.size()); }
    double NodeOmega(int node) const { return Omega(x[node]); }
    bool Known(int node) const { return values[node].size() > 0; }
    void SetValue(int node, const Eigen::MatrixXcd& value);

    // With every value known: whether the interpolation is good to about tolerance (absolute,
    // in the entries), judged by the series' last two coefficients.
    bool Converged(double tolerance) const;
    // Twice the nodes (less one); those computed stay, the new ones are unknown.
    void Refine();

    bool Covers(double omega) const { return omega >= lowOmega && omega <= highOmega; }
    // The interpolated matrix at omega (within the band), into out.
    void Evaluate(double omega, Eigen::MatrixXcd& out) const;

private:
    double Variable(double omega) const { return logarithmic ? std::log(omega) : std::sqrt(omega); }
    double Omega(double variable) const
    {
        return logarithmic ? std::exp(variable) : variable * variable;
    }
    void PlaceNodes(int count);

    double lowOmega, highOmega, delay;
    bool logarithmic;
    double lowX, highX;
    std::vector<double> x;                // the nodes
    std::vector<Eigen::MatrixXcd> values; // delay taken out; empty where not yet known
};

} // namespace vum::engine
