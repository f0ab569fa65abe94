// Plane-wave (one-mode) input impedance: per-element impedance propagation from the
// termination back to the input, side branches in parallel. Frequencies are taken in blocks of
// numerics::LaneCount, as structures of arrays, so that the frustum loop vectorises.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/bessel_horn.h"
#include "acoustics/cone_transfer.h"
#include "acoustics/tone_hole.h"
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

    // Scratch per thread, so that the frequency loop allocates nothing.
    struct Scratch
    {
        struct Block
        {
            numerics::Lanes frequency, k, stokesPerMetre; // ω/c and sqrt(ωρ/η) per lane
        } block;
        std::vector<acoustics::LineRatioLanes> lines; // per loss radius
        std::vector<int> linesBlock;                  // the block each line was computed for
        int blockCount = 0;
        std::vector<numerics::ComplexLanes> p, u; // state per chain
    };
    Scratch MakeScratch() const;

    // States at the input of chains[0] for count ≤ LaneCount frequencies (each > 0 or 0).
    // Throws vum::Error naming the element and frequency when one cannot be computed.
    void InputStates(const double* frequencies, int count, Scratch& scratch,
                     PressureFlow* states) const;

private:
    struct Step
    {
        enum class Kind { Cone, Horn, Branch, Hole };
        Kind kind = Kind::Cone;
        const std::string* name = nullptr;
        acoustics::ConeConstants cone;
        int lossIndex = -1;  // into lossRadii (losses only)
        double bendRoot = 1; // sqrt(m) of a bend
        double dcResistance = 0;
        int horn = -1; // into horns (lossless horns, analytic)
        int branch = -1;
        acoustics::ToneHoleGeometry hole; // a tone hole's, in its bore
        acoustics::HoleState holeState = acoustics::HoleState::Open;
        acoustics::HoleEnd holeEnd = acoustics::HoleEnd::Unflanged;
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
    PressureFlow TerminationLoad(const PlaneChain& chain, double frequency) const;
    PressureFlow DirectCurrentInput(int chain) const;
    void ChainBlock(int chain, Scratch& scratch, bool checked) const;
    void PropagateCone(const Step& step, Scratch& scratch, numerics::ComplexLanes& p,
                       numerics::ComplexLanes& u) const;
    void PropagateHorn(const Step& step, const Scratch& scratch, numerics::ComplexLanes& p,
                       numerics::ComplexLanes& u) const;
    void PropagateHole(const Step& step, const Scratch& scratch, numerics::ComplexLanes& p,
                       numerics::ComplexLanes& u) const;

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
