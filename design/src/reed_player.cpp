// The reed: the quasi-static flow u = w H (1 - dp/p_M)+ sqrt(2|dp|/rho) sgn(dp), dp = p_m - p,
// solved with the bore each sample for s = sqrt|dp| by Newton's method kept inside its bracket.
#include "mass_spring_valve.h"
#include "valve_loop.h"

#include <cmath>
#include <design/reed_player.h>
#include <stdexcept>
#include <string>

namespace design {
namespace {

class QuasiStaticReed
{
public:
    QuasiStaticReed(const ReedParameters& reed, double sampleRate)
        : opening(reed.Opening), closing(reed.ClosingPressure),
          strength(reed.Width * reed.Opening * std::sqrt(2 / reed.Density)),
          swept(reed.SweptArea * sampleRate)
    {
    }

    // The reed's own flow, u_r = -S_r (y[n] - y[n-1])/T with y = H (1 - dp/p_M)+, is linear in
    // dp while the reed is open: u_r = c (dp - d), c = S_r H/(p_M T), d = min(dp[n-1], p_M), so
    // that dp = b - Z (u_B(dp) + u_r) is dp = b' - Z' u_B(dp) with b' = (b + Z c d)/(1 + Z c)
    // and Z' = Z/(1 + Z c). Shut (dp >= p_M), y[n] = 0 and u_r = c (p_M - d) is known.
    ValveSample Solve(double mouth, double known, double impedance) const
    {
        const double c = swept * opening / closing;
        const double prior = std::min(previousDifference, closing);
        double difference = SolveBernoulli(
            (mouth - known + impedance * c * prior) / (1 + impedance * c),
            impedance / (1 + impedance * c));
        double flow = BernoulliFlow(difference) + c * (difference - prior);
        if (difference >= closing) {
            flow = c * (closing - prior);
            difference = std::max(closing, mouth - known - impedance * flow);
        }
        return {mouth - difference, flow};
    }
    void Step(double mouth, const ValveSample& solved)
    {
        previousDifference = mouth - solved.Pressure;
    }
    // The static regime: the reed at rest, without its own flow.
    ValveSample Rest(double mouth, double impedance)
    {
        previousDifference = SolveBernoulli(mouth, impedance);
        return {mouth - previousDifference, BernoulliFlow(previousDifference)};
    }

private:
    // dp = b - impedance u_B(dp): with a = impedance w H sqrt(2/rho) and sigma = sgn b,
    // dp = sigma s^2 where s in [0, sqrt|b|] solves s^2 + a s max(0, 1 - sigma s^2/p_M) - |b| = 0;
    // for zeta < 1 the left side rises with s, so that root is the only one.
    double SolveBernoulli(double b, double impedance) const
    {
        const double sigma = b < 0 ? -1 : 1;
        const double a = impedance * strength;
        const auto f = [&](double s) {
            return s * s + a * s * std::max(0.0, 1 - sigma * s * s / closing) - std::abs(b);
        };
        const double top = std::sqrt(std::abs(b));
        double low = 0, high = top;
        double s = top;
        // Shut (b >= p_M): no flow, the whole difference across the reed, s = sqrt(b).
        if (sigma < 0 || std::abs(b) < closing)
            for (int i = 0; i < 100; ++i) {
                const double value = f(s);
                (value > 0 ? high : low) = s;
                const double slope = 2 * s + a * (1 - 3 * sigma * s * s / closing);
                const double next = s - value / slope;
                const double step = std::abs(next - s);
                s = slope > 0 && next >= low && next <= high ? next : 0.5 * (low + high);
                if (step <= 1e-15 * top || high - low <= 1e-15 * top)
                    break;
            }
        return sigma * s * s;
    }
    double BernoulliFlow(double difference) const
    {
        const double s = std::sqrt(std::abs(difference));
        return (difference < 0 ? -1 : 1) * strength * s * std::max(0.0, 1 - difference / closing);
    }

    double opening;
    double closing;
    double strength; // w H sqrt(2/rho)
    double swept;    // S_r/T
    double previousDifference = 0; // dp[n-1]
};

void Check(const ReedParameters& reed)
{
    for (const auto& [value, name] :
         {std::pair{reed.Opening, "opening"}, std::pair{reed.Width, "width"},
          std::pair{reed.ClosingPressure, "closing pressure"}, std::pair{reed.Density, "density"}})
        if (!(value > 0) || !std::isfinite(value))
            throw std::invalid_argument(std::string("the reed's ") + name + " must be above 0");
    if (!(reed.Frequency >= 0) || !(reed.Quality > 0))
        throw std::invalid_argument("the reed's frequency must be 0 or more and its quality "
                                    "above 0");
}

} // namespace

double ReedZeta(const ReedParameters& reed, double characteristicImpedance)
{
    return characteristicImpedance * reed.Width * reed.Opening *
           std::sqrt(2 / (reed.Density * reed.ClosingPressure));
}

std::vector<double> PlayReed(const ReflectionFunction& bore, const ReedParameters& reed,
                             const Performance& performance)
{
    Check(reed);
    if (reed.Frequency > 0) {
        // Closed by the pressure difference: the force on it is -dp; the spring's stiffness per
        // area is p_M/H.
        const double omega = 2 * 3.14159265358979323846 * reed.Frequency;
        MassSpringValve valve({-1, reed.Opening, reed.Width,
                               reed.ClosingPressure / (omega * omega * reed.Opening),
                               reed.Frequency, reed.Quality, reed.Density, reed.SweptArea, true},
                              bore.SampleRate);
        return PlayValve(valve, bore, performance);
    }
    const double zeta = ReedZeta(reed, bore.CharacteristicImpedance);
    if (!(zeta < 1))
        throw std::invalid_argument("the reed's zeta (Zc w H sqrt(2/(rho p_M))) is " +
                                    std::to_string(zeta) +
                                    ": it must be below 1; narrow the opening or the width");
    QuasiStaticReed valve(reed, bore.SampleRate);
    return PlayValve(valve, bore, performance);
}

} // namespace design
