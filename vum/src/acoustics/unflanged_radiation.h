// Radiation of an unflanged thin-walled pipe: the closed-form fit (Dalmont, Nederveen & Joly
// 2001; Silva et al. 2009) to the exact Levine–Schwinger values (the tests hold those).
#pragma once

#include <complex>

namespace vum::acoustics {

// Reflection modulus |R| and end correction ℓ/a at the open end.
struct EndReflection
{
    double modulus = 1;
    double lengthRatio = 0;
};

EndReflection UnflangedFit(double ka);

// Z/Z₀ = (1 + R)/(1 − R) with R = −|R|·e^{−2j·ka·(ℓ/a)}; 0 at ka = 0.
std::complex<double> ImpedanceFromReflection(const EndReflection& end, double ka);

// Unflanged-pipe radiation impedance by the fit, normalised by Z₀ = ρc/S.
std::complex<double> UnflangedImpedance(double ka);

} // namespace vum::acoustics
