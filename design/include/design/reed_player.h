// A single or double reed at the bore's input: a valve closed by the pressure difference across
// it, quasi-static (Wilson & Beavers 1974, Kergomard 1995) or with a mass and a spring.
#pragma once

#include <design/performance.h>
#include <design/reflection_function.h>
#include <vector>

namespace design {

struct ReedParameters
{
    double Opening = 0.4e-3;        // H, the reed's opening at rest, m
    double Width = 12e-3;           // w, the width of the channel, m
    double ClosingPressure = 3200;  // p_M, the difference that shuts it (stiffness K = p_M/H), Pa
    double Density = 1.20391;       // of the air, kg/m^3 (20 degrees Celsius)
    // S_r, the area the reed sweeps as it moves, m^2: its motion pushes u_r = -S_r dy/dt into
    // the mouthpiece, an equivalent volume rho c^2 S_r H/p_M at the input (about 1 cm^3 here,
    // Nederveen 1998) that lowers every note; 0 leaves it out.
    double SweptArea = 0.56e-4;
    // Above 0: a mass-spring reed of this resonance (Hz) and quality factor; 0: quasi-static.
    double Frequency = 0;
    double Quality = 3;
};

// zeta = Zc w H sqrt(2/(rho p_M)), the reed's dimensionless flow strength.
double ReedZeta(const ReedParameters& reed, double characteristicImpedance);

// The mouthpiece pressure, Pa, one value per sample. Throws std::invalid_argument for a
// parameter that is not above 0, and for a quasi-static reed whose zeta is not below 1 (its
// flow equation would then have more than one solution).
std::vector<double> PlayReed(const ReflectionFunction& bore, const ReedParameters& reed,
                             const Performance& performance);

} // namespace design
