// The traces of a played sound.
#include "playing/sound_traces.h"

#include <algorithm>
#include <cmath>

namespace {

// The range of the values with a twentieth of their span added above and below.
void FitValues(Trace& trace)
{
    // Without values there are no extremes to dereference; the limits then stay at their default
    // of 0.
    if (trace.Y.empty())
        return;
    const auto [low, high] = std::minmax_element(trace.Y.begin(), trace.Y.end());
    // The floor keeps the range open for a silent sound, whose span is 0: TraceView draws nothing
    // unless YUpper lies above YLower. Values from -2 to 2 get a margin of 0.2.
    const double margin = std::max(1e-9, 0.05 * (*high - *low));
    trace.YLower = *low - margin;
    trace.YUpper = *high + margin;
}

// Sound pressure level of a component of this amplitude, Pa.
double Level(double amplitude)
{
    // Dividing by the root of 2 turns the amplitude into its rms, so 1 Pa gives about 91 dB. The
    // floor of 1e-12 keeps the logarithm finite for a zero amplitude.
    return 20 * std::log10(std::max(amplitude, 1e-12) / std::sqrt(2.0) / 20e-6);
}

Trace Waveform(const design::PlayedSound& sound, std::size_t begin, std::size_t end,
               double timeScale)
{
    Trace trace;
    trace.YTitle = QStringLiteral("Pressure at the input (Pa)");
    // The end may lie beyond the samples, as PeriodsTrace asks for a length without checking it;
    // the second test cuts it there.
    for (std::size_t n = begin; n < end && n < sound.Pressure.size(); ++n) {
        // Times count from the start of the sound, not from begin, so a zoom keeps its place in
        // the whole waveform.
        trace.X.push_back(timeScale * static_cast<double>(n) / sound.SampleRate);
        trace.Y.push_back(sound.Pressure[n]);
    }
    if (!trace.X.empty()) {
        trace.XLower = trace.X.front();
        trace.XUpper = trace.X.back();
    }
    FitValues(trace);
    return trace;
}

} // namespace

Trace WaveformTrace(const design::PlayedSound& sound)
{
    Trace trace = Waveform(sound, 0, sound.Pressure.size(), 1);
    trace.XTitle = QStringLiteral("Time (s)");
    return trace;
}

Trace PeriodsTrace(const design::PlayedSound& sound)
{
    const double seconds =
        std::isfinite(sound.Frequency) ? ZoomedPeriods / sound.Frequency : ZoomedPeriods / 100.0;
    // Rounded up, plus one sample to close the last interval: 4 periods of 440 Hz at 44100 samples
    // per second take 400.9 samples, so 402 are drawn.
    const auto length = static_cast<std::size_t>(std::ceil(seconds * sound.SampleRate)) + 1;
    Trace trace = Waveform(sound, sound.SteadyBegin, sound.SteadyBegin + length, 1000);
    trace.XTitle =
        std::isfinite(sound.Frequency)
            ? QStringLiteral("Time (ms), %1 periods of the steady part").arg(ZoomedPeriods)
            : QStringLiteral("Time (ms), the steady part");
    return trace;
}

Trace SpectrumTrace(const design::PlayedSound& sound, const design::AmplitudeSpectrum& spectrum)
{
    Trace trace;
    trace.XTitle = QStringLiteral("Frequency (Hz)");
    trace.YTitle = QStringLiteral("Level of the steady part (dB re 20 µPa)");
    // The calls to back and max_element below need at least one point.
    if (spectrum.Amplitudes.empty())
        return trace;
    for (std::size_t k = 0; k < spectrum.Amplitudes.size(); ++k) {
        trace.X.push_back(spectrum.Step * static_cast<double>(k));
        trace.Y.push_back(Level(spectrum.Amplitudes[k]));
    }
    const bool note = std::isfinite(sound.Frequency);
    // The extra half keeps the last harmonic off the right edge: 10 harmonics of 200 Hz end the
    // axis at 2100 Hz, or earlier where the spectrum does.
    trace.XUpper =
        std::min(trace.X.back(), note ? (sound.Harmonics.size() + 0.5) * sound.Frequency : 5000.0);
    for (std::size_t h = 0; note && h < sound.Harmonics.size(); ++h)
        trace.Marks.push_back({static_cast<double>(h + 1) * sound.Frequency,
                               Level(sound.Harmonics[h]), QString::number(h + 1)});
    // Room above the highest harmonic for its label.
    trace.YUpper = *std::max_element(trace.Y.begin(), trace.Y.end()) + SpectrumDepth / 6;
    // A highest level of 80 dB gives an axis from 5 to 95 dB.
    trace.YLower = trace.YUpper - SpectrumDepth;
    return trace;
}
