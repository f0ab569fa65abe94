// The tone hole's length corrections and its two-port.
#include "acoustics/tone_hole.h"

#include "acoustics/piston_radiation.h"
#include "acoustics/unflanged_radiation.h"
#include "acoustics/zwikker_kosten.h"

#include <cmath>

namespace vum::acoustics {

// Turns a side hole's geometry into a lumped shunt admittance and series impedance, then into a
// chain matrix. The corrections are lengths, which ToneHoleMatrix multiplies by the hole's complex
// wavenumber, so wall losses act on them too. ToneHoleChain needs only the resulting pair.
ToneHoleCorrections ToneHoleCorrectionsAt(const ToneHoleGeometry& hole, HoleState state, double ka)
{
    const double b = hole.holeRadius, d = b / hole.boreRadius, t = hole.chimney;
    const double d2 = d * d, d3 = d2 * d;
    // eq. 31 with its frequency dependence (1 + H·I)
    const double h = 1 - 4.56 * d + 6.55 * d2;
    const double i = ka * (0.17 + ka * (0.92 + ka * (0.16 - 0.29 * ka)));
    const double inner =
        b * (0.822 + d * (-0.095 + d * (-1.566 + d * (2.138 + d * (-1.640 + 0.502 * d))))) *
        (1 + h * i);
    // eqs. 33–34
    const double series = state == HoleState::Open
                              ? (-0.35 + 0.06 * std::tanh(2.7 * t / b)) * b * d2
                              : (-0.12 - 0.17 * std::tanh(2.4 * t / b)) * b * d2;
    const double matching = b * d * (1 + 0.207 * d3) / 8;
    return {inner, series, matching};
}

ToneHoleTwoPort ToneHoleMatrix(const AirProperties& air, const ToneHoleGeometry& hole,
                               HoleState state, HoleEnd end, double omega, bool losses)
{
    const std::complex<double> j(0, 1);
    const double k0 = omega / air.soundSpeed;
    // The corrections take ka with the bore radius; the radiation load further down takes it with
    // the hole's own radius.
    const ToneHoleCorrections c = ToneHoleCorrectionsAt(hole, state, k0 * hole.boreRadius);
    const LineConstants line = CylinderLine(air, hole.holeRadius, omega, losses);
    const std::complex<double> k = -j * line.gamma, zc = line.impedance;
    const std::complex<double> chimney = k * (hole.chimney + c.matching);
    std::complex<double> shunt;
    if (state == HoleState::Open) {
        // tan(k·t_r) = Z_r/(j·Z_c) = w, and tan(x + k·t_r) = (tan x + w)/(1 − w·tan x).
        const double kb = k0 * hole.holeRadius;
        const std::complex<double> w =
            -j * (end == HoleEnd::Unflanged ? UnflangedImpedance(kb) : PistonImpedance(kb));
        const std::complex<double> tangent = std::tan(chimney);
        shunt = j * zc * (k * c.inner + (tangent + w) / (1.0 - w * tangent));
    } else {
        // Expanding the bracket gives +j·zc·k·c.inner, the same inner term as in the open case;
        // only the tangent becomes −cotangent, for a rigid end.
        shunt = -j * zc * (1.0 / std::tan(chimney) - k * c.inner);
    }
    const double d = hole.holeRadius / hole.boreRadius;
    // zc belongs to the hole's cross-section; d² rescales it to the bore's. c.series is negative
    // in both states, so this term acts as a negative inertance.
    return {1.0 / shunt, j * zc * (d * d) * k * c.series};
}

ChainMatrix ToneHoleChain(const ToneHoleTwoPort& hole)
{
    // Half the series impedance sits on either side of the shunt, which makes the two-port
    // symmetric: the first entry serves both diagonal places. The determinant is 1: series 2 and
    // shunt 1 give {2, 3, 1}, and 2·2 − 3·1 = 1.
    const std::complex<double> product = hole.series * hole.shuntAdmittance;
    return {1.0 + product / 2.0, hole.series * (1.0 + product / 4.0), hole.shuntAdmittance};
}

} // namespace vum::acoustics
