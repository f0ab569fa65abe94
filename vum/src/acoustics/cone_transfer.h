// Transfer matrix of a truncated cone (spherical waves, plane-section area), with losses
// frozen into a complex wavenumber and a loss factor of the characteristic impedance.
#pragma once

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

// Radius at which frozen losses reproduce the integrated attenuation: the logarithmic mean.
double LogMeanRadius(double r1, double r2);

} // namespace vum::acoustics
