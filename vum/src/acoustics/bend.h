// Toroidal bend at low frequency: the factor on the series impedance (inertance) of the plane
// mode from the potential flow inside a torus (Nederveen 1998).
#pragma once

#include <cmath>

namespace vum::acoustics {

// m(B) = (1 + sqrt(1 − B²))/2 with B = a/R_b < 1.
inline double BendFactor(double radius, double bendRadius)
{
    const double b = radius / bendRadius;
    return 0.5 * (1 + std::sqrt(1 - b * b));
}

} // namespace vum::acoustics
