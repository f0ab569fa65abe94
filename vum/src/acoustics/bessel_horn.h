// Bessel horn r(x) = r1·(1 − x/x0)^(−ε): its profile, the analytic lossless transfer matrix of
// Webster's equation, and the graded segmentation into cones used with losses.
#pragma once

#include "acoustics/transfer_matrix.h"

#include <vector>

namespace vum::acoustics {

class BesselHorn
{
public:
    // Radii r1 (input) and r2 (output) > 0, r1 ≠ r2, axial length > 0, flare ε > 0. A horn
    // narrowing towards the output is the flaring horn seen from its mouth.
    BesselHorn(double r1, double r2, double length, double flare);

    double Radius(double x) const;   // x from the input [m]
    double LogSlope(double x) const; // r'(x)/r(x) [1/m]

    // Exact lossless transfer matrix at wavenumber k (identity at k = 0).
    TransferMatrix AnalyticTransfer(double k, double rhoC) const;

    // Node positions from 0 to L: segments no longer than delta times the distance to the
    // singular point, nor than maxStep (geometric spacing towards the singular point).
    std::vector<double> SegmentNodes(double delta, double maxStep) const;

private:
    double narrow, wide, length, flare, x0;
    bool flaring; // true when the input is the narrow end
};

} // namespace vum::acoustics
