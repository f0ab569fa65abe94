// The one-mass valve: a damped oscillator driven by the pressure difference, and its flow.
#include "mass_spring_valve.h"

#include <cmath>

namespace design {

MassSpringValve::MassSpringValve(const MassSpringParameters& parameters, double sampleRate)
    : valve(parameters), period(1 / sampleRate), opening(parameters.Opening),
      previous(parameters.Opening)
{
}

// With b = p_m - known, a = impedance w y sqrt(2/rho) and s = sqrt|dp|: s^2 + a s - |b| = 0.
ValveSample MassSpringValve::Solve(double mouth, double known, double impedance) const
{
    const double own = -valve.SweptArea * (opening - previous) / period;
    const double b = mouth - known - impedance * own;
    const double sigma = b < 0 ? -1 : 1;
    const double strength = valve.Width * std::max(0.0, opening) * std::sqrt(2 / valve.Density);
    const double a = impedance * strength;
    const double s = 2 * std::abs(b) / (a + std::sqrt(a * a + 4 * std::abs(b)));
    return {mouth - sigma * s * s, sigma * strength * s + own};
}

void MassSpringValve::Step(double mouth, const ValveSample& solved)
{
    const double omega = 2 * 3.14159265358979323846 * valve.Frequency;
    const double damping = omega / valve.Quality * period / 2;
    const double force = valve.Direction * (mouth - solved.Pressure) / valve.MassPerArea;
    const double next = (period * period * (force - omega * omega * (opening - valve.Opening)) +
                         2 * opening - (1 - damping) * previous) /
                        (1 + damping);
    previous = opening;
    opening = next;
    if (valve.Seated && opening < 0)
        previous = opening = 0;
}

} // namespace design

namespace design {

// The static opening y = H + Direction dp/(mu omega^2), found with its flow by a few rounds.
ValveSample MassSpringValve::Rest(double mouth, double impedance)
{
    const double omega = 2 * 3.14159265358979323846 * valve.Frequency;
    ValveSample sample{mouth, 0};
    for (int round = 0; round < 50; ++round) {
        sample = Solve(mouth, 0, impedance);
        previous = opening = std::max(
            0.0, valve.Opening + valve.Direction * (mouth - sample.Pressure) /
                                     (valve.MassPerArea * omega * omega));
    }
    return sample;
}

} // namespace design
