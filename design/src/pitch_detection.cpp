// YIN's steps 2-5 (difference, cumulative mean normalisation, absolute threshold, parabolic
// interpolation) and a windowed Fourier sum at the harmonics.
#include <cmath>
#include <complex>
#include <design/pitch_detection.h>
#include <limits>

namespace design {

// Finds the pitch of a stretch of samples from the lag at which it best repeats itself, then
// measures how strong each harmonic of a given fundamental is. The two functions share no state:
// the caller passes the frequency from the first to the second. NaN stands for no pitch, and the
// second answers it with zeros.
double YinFrequency(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                    double sampleRate, double lowest, double highest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto maxLag = static_cast<std::size_t>(std::ceil(sampleRate / lowest));
    const auto minLag = static_cast<std::size_t>(std::max(2.0, std::floor(sampleRate / highest)));
    if (end > samples.size() || end < begin + 2 * maxLag + 2)
        return nan;
    // The farthest sample read is begin + window - 1 + maxLag + 1 = end - 1, so each lag compares
    // the same number of samples without leaving the range.
    const std::size_t window = end - begin - maxLag - 1;
    std::vector<double> normalised(maxLag + 2, 1.0);
    double sum = 0, energy = 0;
    for (std::size_t j = begin; j < begin + window; ++j)
        energy += samples[j] * samples[j];
    if (!(energy > 0))
        return nan;
    for (std::size_t lag = 1; lag <= maxLag + 1; ++lag) {
        double difference = 0;
        for (std::size_t j = begin; j < begin + window; ++j) {
            const double d = samples[j] - samples[j + lag];
            difference += d * d;
        }
        // Summed from lag 1, though the search starts at minLag, because each difference is
        // divided by the mean of all those up to its lag.
        sum += difference;
        normalised[lag] = sum > 0 ? difference * lag / sum : 1;
    }
    std::size_t best = 0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag)
        if (normalised[lag] < YinThreshold) {
            // The first lag below the threshold may lie on a slope, so walk down to the bottom of
            // its dip. Taking the first dip avoids multiples of the period.
            while (lag < maxLag && normalised[lag + 1] < normalised[lag])
                ++lag;
            best = lag;
            break;
        }
    // 0 can mean "none found" because minLag is at least 2.
    if (best == 0) {
        best = minLag;
        for (std::size_t lag = minLag; lag <= maxLag; ++lag)
            if (normalised[lag] < normalised[best])
                best = lag;
        if (normalised[best] > 0.5)
            return nan; // nothing periodic
    }
    const double left = normalised[best - 1], centre = normalised[best],
                 right = normalised[best + 1];
    const double curvature = left - 2 * centre + right;
    // With left 0.3, centre 0.1 and right 0.2, curvature is 0.3 and the shift 0.17 of a lag,
    // towards the lower neighbour.
    const double shift = curvature > 0 ? 0.5 * (left - right) / curvature : 0;
    return sampleRate / (static_cast<double>(best) + shift);
}

std::vector<double> HarmonicAmplitudes(const std::vector<double>& samples, std::size_t begin,
                                       std::size_t end, double sampleRate, double fundamental,
                                       int count)
{
    constexpr double pi = 3.14159265358979323846;
    std::vector<double> amplitudes(static_cast<std::size_t>(std::max(0, count)), 0.0);
    if (!(fundamental > 0) || end > samples.size() || end <= begin)
        return amplitudes;
    // Cut to whole periods: 4800 samples of 443 Hz at 48000 Hz hold 44.3 periods, so 44 are kept,
    // or 4767 samples.
    const double periods = std::floor((end - begin) * fundamental / sampleRate);
    const auto length = static_cast<std::size_t>(std::lround(periods * sampleRate / fundamental));
    if (length < 2)
        return amplitudes;
    for (int h = 1; h <= count; ++h) {
        std::complex<double> sum = 0;
        double weights = 0;
        for (std::size_t j = 0; j < length; ++j) {
            const double hann = 0.5 * (1 - std::cos(2 * pi * j / length));
            sum += hann * samples[begin + j] *
                   std::polar(1.0, -2 * pi * h * fundamental * j / sampleRate);
            weights += hann;
        }
        // Half of a sine's amplitude falls at the positive frequency, hence the 2; dividing by the
        // weights undoes the window's scaling.
        amplitudes[static_cast<std::size_t>(h - 1)] = 2 * std::abs(sum) / weights;
    }
    return amplitudes;
}

} // namespace design
