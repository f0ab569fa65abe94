// Analytical plane-wave impedances of lossless cylinders (e^{+jωt}, Z = p/U in Pa·s/m³), with
// the air of the library's reference table at 20 °C.
#pragma once

#include <cmath>
#include <complex>

namespace reference {

inline double Density(double celsius)
{
    return 1.1769 * (1 - 0.00335 * (celsius - 26.85));
}
inline double SoundSpeed(double celsius)
{
    return 347.23 * (1 + 0.00166 * (celsius - 26.85));
}

// Characteristic impedance ρc/S of a tube of radius a (m).
inline double Zc(double radius)
{
    return Density(20) * SoundSpeed(20) / (M_PI * radius * radius);
}

inline double K(double frequency)
{
    return 2 * M_PI * frequency / SoundSpeed(20);
}

// Open end (p = 0): j·Zc·tan(kL).
inline std::complex<double> OpenCylinder(double f, double length, double radius)
{
    return {0, Zc(radius) * std::tan(K(f) * length)};
}

// Rigid end (U = 0): −j·Zc·cot(kL).
inline std::complex<double> ClosedCylinder(double f, double length, double radius)
{
    return {0, -Zc(radius) / std::tan(K(f) * length)};
}

// A cylinder in front of a load ZL.
inline std::complex<double> ThroughCylinder(double f, double length, double radius,
                                            std::complex<double> load)
{
    const std::complex<double> j(0, 1);
    const double zc = Zc(radius);
    const double t = std::tan(K(f) * length);
    return zc * (load + j * zc * t) / (zc + j * load * t);
}

} // namespace reference
