// The note a sound plays: its fundamental by YIN (de Cheveigne & Kawahara 2002) and the
// amplitudes of its first harmonics.
#pragma once

#include <vector>

namespace design {

// YIN's absolute threshold on the cumulative mean normalised difference.
constexpr double YinThreshold = 0.1;

// The fundamental of samples[begin, end) at sampleRate, between lowest and highest hertz: the
// first lag whose normalised difference dips below the threshold (or the lowest dip when none
// does), refined by a parabola through its neighbours. NaN when the stretch is silent or too
// short to hold two periods of the lowest frequency.
double YinFrequency(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                    double sampleRate, double lowest = 40, double highest = 4000);

// The amplitude of harmonics 1 .. count of the fundamental in samples[begin, end): the
// magnitude of the Fourier sum at each harmonic over whole periods, Hann-windowed, in the
// samples' unit (a sine of amplitude A gives A).
std::vector<double> HarmonicAmplitudes(const std::vector<double>& samples, std::size_t begin,
                                       std::size_t end, double sampleRate, double fundamental,
                                       int count);

} // namespace design
