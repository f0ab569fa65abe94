// Transfer matrix of a truncated cone (spherical waves, plane-section area), with losses
// frozen into a complex wavenumber and a loss factor of the characteristic impedance.
#pragma once

#include "numerics/lanes.h"
#include "acoustics/transfer_matrix.h"

namespace vum::acoustics {

struct ConeGeometry
{
    double r1 = 0, r2 = 0, length = 0; // input radius, output radius, axial length [m]
};

// k̃: complex wavenumber (Im k̃ ≤ 0); zeta: Z_c·S/(ρc) at the loss radius (1 without losses);
// rhoC = ρc. r1 = r2 gives the exact cylinder, L = 0 or k̃ = 0 the identity. The result is
// scaled by 2e^{−jk̃L} so that nothing overflows for long or lossy cones.
TransferMatrix ConeTransfer(const ConeGeometry& cone, std::complex<double> kTilde,
                            std::complex<double> zeta, double rhoC);

// What the matrix takes from the geometry (and ρc), computed once per calculation.
struct ConeConstants
{
    ConeConstants() = default;
    ConeConstants(const ConeGeometry& cone, double rhoC);

    double length = 0;
    double ratio = 1, inverseRatio = 1; // r2/r1, r1/r2
    double tau1 = 0, tau2 = 0;          // (r2 − r1)/r1, (r2 − r1)/r2
    double series = 0, shunt = 0;       // ρc/(π·r1·r2) and its inverse
};

// The same matrices for a block, from z = k̃·L, ζ and 1/ζ per lane.
struct TransferLanes
{
    numerics::ComplexLanes a, b, c, d;
};
void ConeTransfer(const ConeConstants& cone, const numerics::ComplexLanes& z, const numerics::ComplexLanes& zeta,
                  const numerics::ComplexLanes& inverseZeta, TransferLanes& t);

// [p; U] ← T·[p; U] on every lane, with T as above: the step of the plane-wave engine.
void PropagateThroughCone(const ConeConstants& cone, const numerics::ComplexLanes& z,
                          const numerics::ComplexLanes& zeta, const numerics::ComplexLanes& inverseZeta,
                          numerics::ComplexLanes& p, numerics::ComplexLanes& u);

// Radius at which frozen losses reproduce the integrated attenuation: the logarithmic mean.
double LogMeanRadius(double r1, double r2);

} // namespace vum::acoustics
