// A flute's jet at the bore's input (the embouchure), in the jet-drive model (Fletcher &
// Rossing 1998, ch. 16; Verge et al. 1997): the jet, deflected by the acoustic flow at the
// window some time before, splits on the edge, and the part it puts into the pipe drives it.
#pragma once

#include <design/performance.h>
#include <design/reflection_function.h>
#include <vector>

namespace design {

struct JetParameters
{
    double Height = 1e-3;       // h, the flue's (or the lips' slit) height, m
    double Length = 0;          // W, from the flue to the edge, m; above 0 (see PlayedJetLength)
    double WindowArea = 4e-5;   // S_w, the embouchure window's area, m^2
    double HalfWidth = 0.4e-3;  // b, of the jet's tanh profile, m
    double Offset = 0.1e-3;     // y0, of the edge from the jet's axis, m
    double Gain = 20;           // G, the jet's amplification of the deflection from flue to edge
    double Convection = 0.5;    // kappa: disturbances travel along the jet at kappa U_j
    // f_c, Hz: the deflection follows the window's flow through a one-pole low-pass, since a jet
    // amplifies slow disturbances only; above 0 (see PlayingSetup)
    double Cutoff = 0;
    double Density = 1.20391;   // of the air, kg/m^3
};

// The jet's length that makes the loop's phase zero at this frequency and blowing pressure:
// a delay of a quarter period less the low-pass's lag, W = kappa U_j tau with
// f tau = 1/4 - atan(f/f_c)/(2 pi) + 1 (one whole period more, so that the delay is long enough
// for the jet to grow), U_j = sqrt(2 p_m / rho).
double JetLengthFor(const JetParameters& jet, double frequency, double pressure);

// The pressure at the pipe's input, Pa, one value per sample. Throws std::invalid_argument for
// a parameter that is not above 0 (the offset may be any).
std::vector<double> PlayJet(const ReflectionFunction& bore, const JetParameters& jet,
                            const Performance& performance);

} // namespace design
