// Air properties from temperature: linear fits in T - 26.85 °C.
#include "acoustics/air_properties.h"

namespace vum::acoustics {

AirProperties AirAt(double celsius)
{
    const double dt = celsius - 26.85;
    AirProperties air;
    air.density = 1.1769 * (1 - 0.00335 * dt);
    air.soundSpeed = 347.23 * (1 + 0.00166 * dt);
    air.viscosity = 1.846e-5 * (1 + 0.0025 * dt);
    air.heatRatio = 1.4017 * (1 - 0.00002 * dt);
    air.prandtlRoot = 0.8410 * (1 - 0.0002 * dt);
    return air;
}

} // namespace vum::acoustics
