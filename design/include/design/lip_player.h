// Lips at the bore's input: an outward-striking valve of one mass on a spring, pushed open by
// the mouth's excess pressure (Elliott & Bowsher 1982; Adachi & Sato 1996).
#pragma once

#include <design/performance.h>
#include <design/reflection_function.h>
#include <vector>

namespace design {

// The lips must not outweigh the bore: where their admittance is far above that of the bore's
// peak, the note sits between resonances. These make it comparable on a trumpet's peaks
// (docs/playing.md, section 4).
struct LipParameters
{
    double Frequency = 0;      // the lips' resonance, Hz; above 0 (see PlayingSetup::LipTuning)
    double Quality = 10;       // Q of that resonance
    double MassPerArea = 30;   // mu, the lips' mass over the area the pressure acts on, kg/m^2
    double Opening = 0.02e-3;  // H, the opening at rest (lips all but closed), m
    double Width = 8e-3;       // w, the width of the opening, m
    double Density = 1.20391;  // of the air, kg/m^3
};

// The mouthpiece pressure, Pa, one value per sample. Throws std::invalid_argument for a
// parameter that is not above 0.
std::vector<double> PlayLips(const ReflectionFunction& bore, const LipParameters& lips,
                             const Performance& performance);

} // namespace design
