// Radiation impedance of a uniform-velocity piston in an infinite baffle, and the Struve
// function H1 it needs.
#pragma once

#include <complex>

namespace vum::acoustics {

// Struve H1(x) for x ≥ 0: power series up to 20, asymptotic form beyond (≤ 1e-8).
double StruveH1(double x);

// Z_p/Z₀ = 1 − J1(2ka)/(ka) + j·H1(2ka)/(ka); 0 at ka = 0.
std::complex<double> PistonImpedance(double ka);

} // namespace vum::acoustics
