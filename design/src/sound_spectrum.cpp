// A sound's amplitude spectrum through FFTW's real transform.
#include "fftw_planner.h"

#include <cmath>
#include <complex>
#include <design/sound_spectrum.h>
#include <fftw3.h>
#include <numeric>

namespace design {

AmplitudeSpectrum SpectrumOf(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                             double sampleRate)
{
    end = std::min(end, samples.size());
    if (begin >= end || end - begin < 2)
        return {};
    const std::size_t length = end - begin;
    std::size_t size = 1;
    while (size < 4 * length)
        size *= 2;
    std::vector<double> window(length);
    for (std::size_t n = 0; n < length; ++n)
        window[n] =
            0.5 * (1 - std::cos(2 * 3.14159265358979323846 * (static_cast<double>(n) + 0.5) /
                                static_cast<double>(length)));
    const double windowSum = std::accumulate(window.begin(), window.end(), 0.0);
    // The mean as the window weighs it, so that nothing is left at 0 Hz.
    double mean = 0;
    for (std::size_t n = 0; n < length; ++n)
        mean += window[n] * samples[begin + n];
    mean /= windowSum;
    std::vector<double> windowed(size, 0.0);
    for (std::size_t n = 0; n < length; ++n)
        windowed[n] = window[n] * (samples[begin + n] - mean);
    std::vector<std::complex<double>> bins(size / 2 + 1);
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> lock(FftwPlannerLock());
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(size), windowed.data(),
                                    reinterpret_cast<fftw_complex*>(bins.data()), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    {
        std::lock_guard<std::mutex> lock(FftwPlannerLock());
        fftw_destroy_plan(plan);
    }
    AmplitudeSpectrum spectrum;
    spectrum.Step = sampleRate / static_cast<double>(size);
    // A sine of amplitude A gives A/2 times the window's sum at its bin.
    for (const std::complex<double>& bin : bins)
        spectrum.Amplitudes.push_back(2 * std::abs(bin) / windowSum);
    return spectrum;
}

} // namespace design
