// The resonances of an input impedance curve: peaks of |Z| (and optionally its minima, the
// anti-resonances) with interpolated frequency and height, quality factor, nearest note and
// harmonicity. Used by the plot's resonance table and by vum-impedance --peaks.
//
// Method: between samples, the curve is the complex quadratic through the three nearest
// samples of w = 1/Z for peaks (w = Z for minima). Near a resonance w is smooth and nearly
// linear in frequency, even where |Z| itself is sharp or, without losses, unbounded, so the
// quadratic follows it to O(step^3): a peak is where |w| is least on the quadratic through the
// sampled maximum and its neighbours (golden-section search), well under 0.01 Hz off with a
// 2 Hz step. Q is the frequency over the width between the points where |Z| has fallen by
// 3 dB (|w| risen by sqrt 2), found on the same interpolant by bisection.
//
// A measured curve is noisy: every wiggle of the noise would be a peak, and three samples give
// a peak's place only as well as each of them is measured. For one (ResonanceOptions::Measured)
// a peak counts only where |Z| falls by 3 dB on each side before a higher peak (a side the
// range ends on need not). Its place and height come from the quadratic fitted by least squares
// to the samples within 1 dB of it and two more on each side (three at most), its width from
// the same fit around each side's -3 dB point; each sample is weighted by 1/|w|, since the
// noise of a measurement is relative to what it measures.
#pragma once

#include <complex>
#include <formats/note_names.h>
#include <string>
#include <vector>

namespace format {

enum class ResonanceKind {
    Peak,    // maximum of |Z|
    Minimum, // minimum of |Z| (anti-resonance)
};

struct Resonance
{
    ResonanceKind Kind;
    double Frequency; // Hz, interpolated between the samples
    double Magnitude; // |Z| there, acoustic ohms; infinite at a lossless pole
    // Frequency over the -3 dB width (+3 dB for a minimum). When only one side of the
    // resonance falls (rises) that far before the curve turns or ends, the width is twice that
    // side's half; NaN when neither does.
    double Q;
    NoteName Note;     // nearest equal-tempered note
    double Ratio;      // frequency over the first peak's; NaN without a peak
    double RatioCents; // deviation of Ratio from the nearest whole number, in cents
};

struct ResonanceOptions
{
    bool Minima = false; // list the minima as well
    double A4 = DefaultA4;
    bool Measured = false; // the curve is measured, with noise: see above
};

// Resonances of the curve given by its frequencies (increasing, hertz) and its complex input
// impedance at each (acoustic ohms), in order of frequency. Only interior samples count: a
// rise at either end of the range is not a resonance. Sizes that differ use the shorter.
std::vector<Resonance> FindResonances(const std::vector<double>& frequencies,
                                      const std::vector<std::complex<double>>& impedances,
                                      const ResonanceOptions& options = {});

} // namespace format
