// Plane-wave (one-mode) input impedance: per-element impedance propagation from the
// termination back to the input, side branches in parallel.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/bessel_horn.h"
#include "acoustics/cone_transfer.h"
#include "acoustics/zwikker_kosten.h"
#include "engine/compiled_network.h"

#include <complex>
#include <vector>

namespace vum::engine {

using Complex = std::complex<double>;

// Impedance as the ratio p/U of a projective pair, so that a rigid end (U = 0) needs no
// special value on the way.
struct PressureFlow
{
    Complex p, u;
};

class PlaneWaveSolver
{
public:
    PlaneWaveSolver(const std::vector<CompiledChain>& chains, const Settings& settings);

    // Scratch per thread: the line constants of every loss radius at the current frequency.
    struct Scratch
    {
        std::vector<acoustics::LineConstants> lines;
    };
    Scratch MakeScratch() const;

    // State at the input of the given chain; frequency > 0 or exactly 0 (DC limits).
    PressureFlow ChainInput(int chain, double frequency, Scratch& scratch) const;

    // Scalar load of a termination at the given radius (Z, or U = 0 for a rigid end).
    PressureFlow TerminationLoad(TerminationKind kind, double radius, double frequency) const;

    const acoustics::AirProperties& Air() const { return air; }

private:
    struct Step
    {
        enum class Kind { Cone, Horn, Branch };
        Kind kind = Kind::Cone;
        const std::string* name = nullptr;
        acoustics::ConeGeometry cone;
        int lossIndex = -1;  // into lossRadii (losses only)
        double lossArea = 0; // π·r_eq²
        double bendRoot = 1; // sqrt(m) of a bend
        double dcResistance = 0;
        int horn = -1; // into horns (lossless horns, analytic)
        int branch = -1;
    };
    struct PlaneChain
    {
        std::vector<Step> steps;
        TerminationKind termination;
        double endRadius;
        const std::string* endName;
    };

    void AddTube(std::vector<Step>& steps, const Part& part, double r1, double r2, double length);
    int LossIndex(double radius);
    void Propagate(const Step& step, double frequency, const Scratch& scratch,
                   PressureFlow& state) const;

    acoustics::AirProperties air;
    bool losses;
    std::vector<PlaneChain> chains;
    std::vector<double> lossRadii;
    std::vector<acoustics::BesselHorn> horns;
};

// Parallel junction of a branch with the downstream state: admittances add.
inline PressureFlow Parallel(const PressureFlow& down, const PressureFlow& branch)
{
    if (down.p == 0.0 || branch.p == 0.0)
        return {0, 1}; // a short circuit on either side
    return {down.p * branch.p, down.u * branch.p + branch.u * down.p};
}

} // namespace vum::engine
