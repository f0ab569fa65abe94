// A valve of one mass on a spring, with damping: pushed open by the pressure difference across
// it (lips, outward striking) or shut by it (a reed, inward striking).
#pragma once

#include "valve_loop.h"

namespace design {

struct MassSpringParameters
{
    double Direction;   // +1: the mouth's excess pressure opens it; -1: it shuts it
    double Opening;     // H, at rest, m
    double Width;       // w, m
    double MassPerArea; // mu, kg/m^2
    double Frequency;   // its resonance, Hz
    double Quality;     // Q
    double Density;     // of the air, kg/m^3
    double SweptArea;   // S_r, m^2
    // true: it stops on its seat when it would pass it (a reed on its lay); false: it moves on
    // through y < 0, passing no air there (lips, soft tissue pressed together)
    bool Seated;
};

// y'' + (omega/Q) y' + omega^2 (y - H) = Direction dp/mu, by centred differences: y[n+1] from
// y[n], y[n-1] and dp[n]; a seated valve that would pass its seat (y < 0) rests on it (y = 0,
// at rest).
// Each sample's flow is u = w y[n] sqrt(2|dp|/rho) sgn(dp) - S_r (y[n] - y[n-1])/T, solved with
// the bore in closed form.
class MassSpringValve
{
public:
    MassSpringValve(const MassSpringParameters& parameters, double sampleRate);
    ValveSample Solve(double mouth, double known, double impedance) const;
    void Step(double mouth, const ValveSample& solved);
    ValveSample Rest(double mouth, double impedance);

private:
    MassSpringParameters valve;
    double period;
    double opening;  // y[n]
    double previous; // y[n-1]
};

} // namespace design
