// Transfer matrix of a truncated cone (spherical waves, plane-section area), with losses
// frozen into a complex wavenumber and a loss factor of the characteristic impedance.
#pragma once

#include "numerics/lanes.h"

namespace vum::acoustics {

struct ConeGeometry
{
    double r1 = 0, r2 = 0, length = 0; // input radius, output radius, axial length [m]
};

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

// [p; U] ← T·[p; U] on every lane, T the cone's transfer matrix for z = k̃·L, ζ and 1/ζ per lane
// (k̃: complex wavenumber, Im k̃ ≤ 0; ζ = Z_c·S/(ρc) at the loss radius, 1 without losses),
// scaled by 2e^{−jk̃L} so that nothing overflows for long or lossy cones. r1 = r2 gives the exact
// cylinder, L = 0 or k̃ = 0 the identity. The step of the plane-wave engine.
void PropagateThroughCone(const ConeConstants& cone, const numerics::ComplexLanes& z,
                          const numerics::ComplexLanes& zeta, const numerics::ComplexLanes& inverseZeta,
                          numerics::ComplexLanes& p, numerics::ComplexLanes& u);

// Radius at which frozen losses reproduce the integrated attenuation: the logarithmic mean.
double LogMeanRadius(double r1, double r2);

} // namespace vum::acoustics
