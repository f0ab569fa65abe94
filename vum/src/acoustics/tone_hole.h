// A tone hole of the main bore as a zero-length symmetric two-port: a shunt impedance Z_s and a
// series impedance Z_a (Keefe 1990; Dubos et al. 1999), with the length corrections of
// Lefebvre & Scavone (2012). Lengths in metres, impedances in Pa·s/m³, convention e^{+jωt}.
#pragma once

#include "acoustics/air_properties.h"

#include <complex>

namespace vum::acoustics {

enum class HoleState { Open, Closed };
enum class HoleEnd { Unflanged, Flanged };

struct ToneHoleGeometry
{
    double boreRadius = 0; // a, the main bore's radius at the hole
    double holeRadius = 0; // b
    double chimney = 0;    // t, the height of the hole's wall
};

// The hole's length corrections in metres, for δ = b/a up to about 1.
struct ToneHoleCorrections
{
    double inner = 0;    // t_i, at the frequency given (it grows with ka)
    double series = 0;   // t_a, negative: the hole shortens the bore's inertance around it
    double matching = 0; // t_m, the volume joining the chimney to the round bore
};

// Lefebvre & Scavone 2012, JASA 131, eqs. 31–34; t_m from Dubos et al. 1999. ka is the main
// bore's k·a (k = ω/c).
ToneHoleCorrections ToneHoleCorrectionsAt(const ToneHoleGeometry& hole, HoleState state,
                                          double ka);

// p1 = (1 + Z_a·Y_s/2)·p2 + Z_a·(1 + Z_a·Y_s/4)·u2,  u1 = Y_s·p2 + (1 + Z_a·Y_s/2)·u2.
struct ToneHoleTwoPort
{
    std::complex<double> shuntAdmittance; // Y_s = 1/Z_s
    std::complex<double> series;          // Z_a
};

// Open:   Z_s = j·Z_c·[k·t_i + tan(k·(t + t_m + t_r))], t_r the end's correction from its
//         radiation impedance Z_r = j·Z_c·tan(k·t_r) (unflanged pipe end or flanged piston).
// Closed: Z_s = −j·Z_c·[cot(k·(t + t_m)) − k·t_i].
// Series: Z_a = j·Z_c·δ²·k·t_a.
// Z_c and k are the chimney's, a duct of radius b with the visco-thermal losses of the
// cylinder when losses is true.
ToneHoleTwoPort ToneHoleMatrix(const AirProperties& air, const ToneHoleGeometry& hole,
                               HoleState state, HoleEnd end, double omega, bool losses);

// The two-port as a chain matrix: p1 = a·p2 + b·u2, u1 = c·p2 + a·u2 (the input side 1 towards
// the mouthpiece), with a = 1 + Z_a·Y_s/2, b = Z_a·(1 + Z_a·Y_s/4), c = Y_s; a² − b·c = 1.
struct ChainMatrix
{
    std::complex<double> a, b, c;
};
ChainMatrix ToneHoleChain(const ToneHoleTwoPort& hole);

} // namespace vum::acoustics
