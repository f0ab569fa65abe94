// Properties of dry air at 1 atm as linear fits around 300 K (Benade 1968, Keefe 1984).
#pragma once

namespace vum::acoustics {

struct AirProperties
{
    double density = 0;     // rho [kg/m³]
    double soundSpeed = 0;  // c [m/s]
    double viscosity = 0;   // eta [Pa·s]
    double heatRatio = 0;   // gamma
    double prandtlRoot = 0; // nu = sqrt(Pr)

    double ViscousLength() const { return viscosity / (density * soundSpeed); }
    double ThermalLength() const { return ViscousLength() / (prandtlRoot * prandtlRoot); }
};

// Air at the given temperature in degrees Celsius.
AirProperties AirAt(double celsius);

} // namespace vum::acoustics
