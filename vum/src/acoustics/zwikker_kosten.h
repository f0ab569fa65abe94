// Plane-wave line constants of a cylinder with visco-thermal boundary-layer losses
// (Zwikker & Kosten 1949), convention e^{+jωt}.
#pragma once

#include "acoustics/air_properties.h"
#include "numerics/lanes.h"

#include <complex>

namespace vum::acoustics {

using Complex = std::complex<double>;

// F(r) = 2·J1(z)/(z·J0(z)), z = e^{-jπ/4}·r, for real r ≥ 0, to 1e-13 relative: Chebyshev
// polynomials on unit panels below 22, above it the Hankel expansion of the quotient as one
// series in 1/r.
Complex ZwikkerKostenF(double r);

// Propagation constant Γ (Re Γ ≥ 0) and characteristic impedance Z_c (Re Z_c > 0).
struct LineConstants
{
    Complex gamma;
    Complex impedance;
};

// For radius a [m] at angular frequency ω > 0. Without losses Γ = jω/c and Z_c = ρc/S.
// bendFactor multiplies the series impedance (toroidal bends; 1 for a straight tube).
LineConstants CylinderLine(const AirProperties& air, double radius, double omega, bool losses,
                           double bendFactor = 1);

// The lossy line relative to the lossless one at the Stokes number r_v = a·sqrt(ωρ/η) > 0:
// Γ = j(ω/c)·σ and Z_c = (ρc/S)·ζ, with σ = sqrt((1 + (γ−1)·F(ν·r_v)) / (1 − F(r_v))) and
// ζ = σ / (1 + (γ−1)·F(ν·r_v)).
struct LineRatios
{
    Complex sigma, zeta;
};
LineRatios CylinderLineRatios(const AirProperties& air, double stokes);

// The same for a block of Stokes numbers (vectorised); also gives 1/ζ.
struct LineRatioLanes
{
    numerics::ComplexLanes sigma, zeta, inverseZeta;
};
void CylinderLineRatios(const AirProperties& air, const numerics::Lanes& stokes, LineRatioLanes& out);

} // namespace vum::acoustics
