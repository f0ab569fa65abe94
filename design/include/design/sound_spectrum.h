// The amplitude spectrum of a stretch of sound, as the program draws a played note's.
#pragma once

#include <cstddef>
#include <vector>

namespace design {

struct AmplitudeSpectrum
{
    double Step = 0;                // Hz from one bin to the next; bin k lies at k * Step
    std::vector<double> Amplitudes; // in the samples' unit: a sine of amplitude A peaks at A
};

// The spectrum of samples[begin, end) at sampleRate, its (windowed) mean removed (a mouthpiece
// holds a mean pressure that would hide the lowest bins), Hann-windowed and zero-padded to the
// power of two at least four times its length, so that a peak is drawn smoothly; bins 0 to half
// that size. Empty when the stretch holds fewer than two samples.
AmplitudeSpectrum SpectrumOf(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                             double sampleRate);

} // namespace design
