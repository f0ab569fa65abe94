// The bore coupled to a valve at its input, sample by sample, in the scheme of McIntyre,
// Schumacher & Woodhouse (1983): p = Zc*u + r * (p + Zc*u), where r * q is the convolution of
// the reflection function with the wave p + Zc*u sent into the bore.
#pragma once

#include <design/reflection_function.h>
#include <vector>

namespace design {

class MouthpieceBore
{
public:
    explicit MouthpieceBore(const ReflectionFunction& reflection);

    // This sample's pressure is Known() + Impedance() * flow: the convolution's past part
    // h = sum over k >= 1 of r[k] q[n-k], and the present term r[0] q[n] solved for p, give
    // p = h/(1 - r0) + Zc (1 + r0)/(1 - r0) u.
    double Known() const { return known; }
    double Impedance() const { return impedance; }

    // Records this sample's pressure and flow and prepares the next sample's Known().
    void Advance(double pressure, double flow);

    // A history of a constant wave q sent, as in a static regime.
    void Rest(double q);

private:
    std::vector<double> reversed; // r[L-1], ..., r[1]: the past part read forwards
    std::vector<double> sent;     // q = p + Zc u, twice over, so each window is contiguous
    std::size_t position = 0;     // where the next q goes in the first copy
    double characteristic;
    double present; // r[0]
    double impedance;
    double known = 0;
};

} // namespace design
