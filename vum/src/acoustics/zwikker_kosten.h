// Plane-wave line constants of a cylinder with visco-thermal boundary-layer losses
// (Zwikker & Kosten 1949), convention e^{+jωt}.
#pragma once

#include "acoustics/air_properties.h"

#include <complex>

namespace vum::acoustics {

using Complex = std::complex<double>;

// F(r) = 2·J1(z)/(z·J0(z)), z = e^{-jπ/4}·r, for real r ≥ 0: series below 22, Hankel
// asymptotics above (relative error below 1e-13 everywhere).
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

} // namespace vum::acoustics
