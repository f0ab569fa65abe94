// The amplitude spectrum the program draws: a sine peaks at its frequency with its amplitude, on
// a mean pressure that does not show.
#include <algorithm>
#include <cmath>
#include <design/sound_spectrum.h>
#include <gtest/gtest.h>

namespace {

using namespace design;

constexpr double Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

struct Partial
{
    double Frequency, Amplitude;
};

std::vector<double> Sound(double mean, const std::vector<Partial>& partials, std::size_t count)
{
    std::vector<double> samples(count, mean);
    for (std::size_t n = 0; n < count; ++n)
        for (const Partial& partial : partials)
            samples[n] += partial.Amplitude * std::sin(2 * Pi * partial.Frequency * n / Rate + 0.3);
    return samples;
}

// The largest amplitude within a bin or two of the frequency.
double PeakNear(const AmplitudeSpectrum& spectrum, double frequency)
{
    const auto bin = static_cast<long>(std::lround(frequency / spectrum.Step));
    return *std::max_element(spectrum.Amplitudes.begin() + bin - 2,
                             spectrum.Amplitudes.begin() + bin + 3);
}

TEST(SoundSpectrum, PartialsPeakAtTheirFrequenciesWithTheirAmplitudes)
{
    // Off the bins on purpose: the zero-padding keeps the Hann window's scalloping under 1 %.
    const std::vector<Partial> partials = {{147.3, 800}, {441.9, 250}, {736.6, 90}};
    const std::vector<double> samples = Sound(1500, partials, 20000);
    const AmplitudeSpectrum spectrum = SpectrumOf(samples, 4000, 12000, Rate);
    ASSERT_GT(spectrum.Step, 0);
    EXPECT_LE(spectrum.Step, Rate / (4 * 8000));
    EXPECT_NEAR(spectrum.Step * (spectrum.Amplitudes.size() - 1), Rate / 2, 1e-9);
    for (const Partial& partial : partials)
        EXPECT_NEAR(PeakNear(spectrum, partial.Frequency) / partial.Amplitude, 1, 0.01)
            << partial.Frequency;
    // The mean pressure is gone, and between the partials the window's side lobes are small.
    EXPECT_LT(spectrum.Amplitudes[0], 1e-3 * partials[0].Amplitude);
    EXPECT_LT(PeakNear(spectrum, 300), 1e-3 * partials[0].Amplitude);
}

TEST(SoundSpectrum, AStretchTooShortHasNoSpectrum)
{
    const std::vector<double> samples(10, 1.0);
    EXPECT_TRUE(SpectrumOf(samples, 4, 5, Rate).Amplitudes.empty());
    EXPECT_TRUE(SpectrumOf(samples, 8, 30, Rate).Amplitudes.size() > 0);
    EXPECT_TRUE(SpectrumOf(samples, 12, 30, Rate).Amplitudes.empty());
}

} // namespace
