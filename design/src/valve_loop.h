// The sample loop every player shares: the blowing pressure's envelope, the valve solved
// against the bore's known part, the bore advanced, progress reported.
#pragma once

#include <cmath>
#include <design/mouthpiece_bore.h>
#include <design/performance.h>
#include <numeric>
#include <vector>

namespace design {

// What a valve's Solve gives for one sample.
struct ValveSample
{
    double Pressure; // in the mouthpiece, Pa
    double Flow;     // into the bore, m^3/s
};

// Valve: ValveSample Solve(double mouth, double known, double impedance) solves
// p = known + impedance*u(mouth - p) for this sample; void Step(double mouth, const
// ValveSample& solved) moves its state on to the next sample; ValveSample Rest(double mouth,
// double impedance) puts it in the static regime of p = impedance*u and gives that.
template <typename Valve>
std::vector<double> PlayValve(Valve& valve, const ReflectionFunction& reflection,
                              const Performance& performance)
{
    const long count = std::lround(performance.Seconds * reflection.SampleRate);
    std::vector<double> pressure(static_cast<std::size_t>(std::max(0L, count)));
    MouthpieceBore bore(reflection);
    if (performance.Kick > 0) {
        // The static regime: the bore's response to a constant is the sum of r.
        const double dc = std::accumulate(reflection.Samples.begin(), reflection.Samples.end(), 0.0);
        const double z = reflection.CharacteristicImpedance;
        const ValveSample rest = valve.Rest(performance.Pressure, z * (1 + dc) / (1 - dc));
        bore.Rest(rest.Pressure + z * rest.Flow);
    }
    const long report = std::max(1L, count / 100);
    for (long n = 0; n < count; ++n) {
        if (n % report == 0 && performance.Progress &&
            !performance.Progress(static_cast<double>(n) / count))
            throw PlayingCancelled();
        double mouth = BlowingPressure(performance, n, count, reflection.SampleRate);
        if (n == 0)
            mouth *= 1 + performance.Kick;
        const ValveSample sample = valve.Solve(mouth, bore.Known(), bore.Impedance());
        bore.Advance(sample.Pressure, sample.Flow);
        valve.Step(mouth, sample);
        pressure[static_cast<std::size_t>(n)] = sample.Pressure;
    }
    if (performance.Progress && !performance.Progress(1))
        throw PlayingCancelled();
    return pressure;
}

} // namespace design
