// The jet: U_j = sqrt(2 p_m/rho); deflection at the edge eta(t) = G (h/U_j) v(t - tau), with
// v = -u/S_w the acoustic velocity out through the window and tau = W/(kappa U_j); flow into
// the pipe Q = b h U_j (1 + tanh((eta - y0)/b))/2; the drive p = -(rho delta_d/S_w) dQ/dt with
// delta_d = (4/pi) sqrt(2 h W) (Verge et al. 1997). All explicit: tau is at least one sample.
#include "valve_loop.h"

#include <cmath>
#include <design/jet_player.h>
#include <stdexcept>
#include <string>

namespace design {
namespace {

constexpr double Pi = 3.14159265358979323846;

class Jet
{
public:
    Jet(const JetParameters& parameters, double sampleRate, long count)
        : jet(parameters), rate(sampleRate), flows(static_cast<std::size_t>(count) + 1, 0.0),
          drive(jet.Density * 4 / Pi * std::sqrt(2 * jet.Height * jet.Length) / jet.WindowArea),
          smoothing(1 - std::exp(-2 * Pi * jet.Cutoff / sampleRate))
    {
    }

    // The source pressure does not depend on this sample's flow: p = drive, u = (p - known)/Z.
    ValveSample Solve(double mouth, double known, double impedance)
    {
        const double speed = std::sqrt(2 * std::max(0.0, mouth) / jet.Density);
        double flowIn = 0;
        if (speed > 0) {
            const double delay = std::max(1.0, jet.Length / (jet.Convection * speed) * rate);
            const double target = jet.Gain * jet.Height / speed * -FlowAgo(delay) / jet.WindowArea;
            deflection += smoothing * (target - deflection);
            flowIn = jet.HalfWidth * jet.Height * speed *
                     (1 + std::tanh((deflection - jet.Offset) / jet.HalfWidth)) / 2;
        }
        const double pressure = -drive * (flowIn - jetFlow) * rate;
        jetFlow = flowIn;
        return {pressure, (pressure - known) / impedance};
    }
    ValveSample Rest(double mouth, double impedance) { return Solve(mouth, 0, impedance); }
    void Step(double, const ValveSample& solved)
    {
        flows[static_cast<std::size_t>(n++)] = solved.Flow;
    }

private:
    // The flow into the pipe delay samples ago, interpolated linearly; 0 before the start.
    double FlowAgo(double delay) const
    {
        const double t = static_cast<double>(n) - delay;
        if (t < 0)
            return 0;
        const auto i = static_cast<std::size_t>(t);
        const double f = t - static_cast<double>(i);
        return flows[i] * (1 - f) + (i + 1 < static_cast<std::size_t>(n) ? flows[i + 1] * f : 0);
    }

    JetParameters jet;
    double rate;
    std::vector<double> flows;
    long n = 0;
    double drive;
    double jetFlow = 0;    // Q at the sample before
    double deflection = 0; // eta, low-passed
    double smoothing;      // the one-pole's coefficient 1 - exp(-2 pi f_c T)
};

} // namespace

double JetLengthFor(const JetParameters& jet, double frequency, double pressure)
{
    const double periods = 0.25 - std::atan(frequency / jet.Cutoff) / (2 * Pi) + 1;
    return jet.Convection * std::sqrt(2 * pressure / jet.Density) * periods / frequency;
}

std::vector<double> PlayJet(const ReflectionFunction& bore, const JetParameters& jet,
                            const Performance& performance)
{
    for (const auto& [value, name] :
         {std::pair{jet.Height, "height"}, std::pair{jet.Length, "length"},
          std::pair{jet.WindowArea, "window area"}, std::pair{jet.HalfWidth, "half width"},
          std::pair{jet.Gain, "gain"}, std::pair{jet.Cutoff, "cutoff"},
          std::pair{jet.Convection, "convection"},
          std::pair{jet.Density, "density"}})
        if (!(value > 0) || !std::isfinite(value))
            throw std::invalid_argument(std::string("the jet's ") + name + " must be above 0");
    Jet valve(jet, bore.SampleRate, std::lround(performance.Seconds * bore.SampleRate));
    return PlayValve(valve, bore, performance);
}

} // namespace design
