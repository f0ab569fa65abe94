// Multimodal input impedance (N axisymmetric modes): reflection matrices through cylinders,
// the Riccati equation through cones and horns, mode matching at every change of radius,
// Zorumski's matrix at a radiating end, side branches by Sherman–Morrison on the plane mode.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/duct_modes.h"
#include "acoustics/duct_profile.h"
#include "acoustics/modal_riccati.h"
#include "acoustics/zorumski_radiation.h"
#include "engine/band_preparation.h"
#include "acoustics/tone_hole.h"
#include "engine/compiled_network.h"

#include <Eigen/Dense>
#include <atomic>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

namespace vum::engine {

class MultimodalSolver
{
public:
    MultimodalSolver(const std::vector<CompiledChain>& chains, const Settings& settings);

    // Impedance (P = Z·U) or admittance (U = Y·P) matrix of the modal variables; from one
    // element to the next, the reflection matrix relative to `reference` instead, given as Z or
    // Y only where a junction, a branch or the input needs it.
    struct State
    {
        Eigen::MatrixXcd matrix;
        bool admittance = false; // the form given, or to give
        bool reflection = false;
        Eigen::VectorXcd reference;
    };

    // Per-thread scratch, sized once so that a frequency allocates nothing.
    struct Scratch
    {
        explicit Scratch(int modes, int chains, int radiators);
        std::vector<State> states; // one per chain (a chain is never re-entered)
        std::vector<Eigen::MatrixXcd> radiation;
        acoustics::RiccatiScratch riccati, scattering;
        Eigen::MatrixXcd tabulated, backward; // a duct's scattering matrix at the frequency
        Eigen::VectorXcd inputReference;
        Eigen::PartialPivLU<Eigen::MatrixXcd> lu;
        Eigen::MatrixXcd left, right, temp;
        Eigen::VectorXcd k, zc, column, row, ratio;
        acoustics::ZorumskiRadiation::Scratch radiationScratch;
    };
    std::unique_ptr<Scratch> MakeScratch() const;

    // Z_00 at the input of chains[0] for frequency > 0; (+inf, 0) for an infinite impedance.
    std::complex<double> InputImpedance(double frequency, Scratch& scratch) const;

    // The band of a sweep of count frequencies to come: each duct's scattering matrix and each
    // radiation matrix is then computed at a few frequencies of the band alone, once
    // BuildTables has run, and interpolated in between.
    void PlanBand(double lowFrequency, double highFrequency, std::size_t count);
    // Called by each thread of the sweep before its frequencies (see BandPreparation::Build).
    void BuildTables(Scratch& scratch, const std::atomic<bool>& stop,
                     const std::function<void()>& betweenNodes) const;
    // The share of that work done (1 without tables).
    double BandProgress() const;

private:
    struct Step
    {
        enum class Kind { Cylinder, Profile, Junction, Branch, Hole };
        Kind kind = Kind::Cylinder;
        const std::string* name = nullptr;
        double radius = 0, length = 0, bendFactor = 1; // Cylinder
        acoustics::DuctProfile profile;                // Profile
        int table = -1;                                // Profile: into the scattering tables
        int matching = -1;                             // Junction: into matchings
        bool expansion = false;                        // Junction: upstream side smaller
        int branch = -1;                               // Branch
        acoustics::ToneHoleGeometry hole;              // Hole
        acoustics::HoleState holeState = acoustics::HoleState::Open;
        acoustics::HoleEnd holeEnd = acoustics::HoleEnd::Unflanged;
        bool wantAdmittance = false; // form to leave at the element input
    };
    struct ModalChain
    {
        std::vector<Step> steps;
        TerminationKind termination;
        double endRadius;
        int radiator = -1; // into radiatorRadii (Zorumski ends)
    };

    // The compiled chain as modal steps, in four passes: the steps, the refusal of a narrowing
    // at the input, the form (Z or Y) each element leaves, the radiation matrix of the end.
    ModalChain CompileChain(const CompiledChain& chain);
    void AddSteps(ModalChain& chain, const CompiledChain& compiled);
    void AddJunction(ModalChain& chain, const std::string* name, double up, double down);
    static Step BranchStep(const Part& part);
    static Step HoleStep(const Part& part);
    static Step ElementStep(const Part& part);
    static void RefuseNarrowingAtInput(const ModalChain& chain, const CompiledChain& compiled);
    static void ChooseStateForms(ModalChain& chain);
    void AssignRadiator(ModalChain& chain);

    std::complex<double> ChainInput(int chain, double frequency, Scratch& w) const;
    void Terminate(const ModalChain& chain, double omega, Scratch& w, State& state) const;
    // Carries the state from the output of a step to its input.
    void Apply(const Step& step, double frequency, Scratch& w, State& state) const;
    void ThroughCylinder(const Step& step, double omega, Scratch& w, State& state) const;
    void ThroughProfile(const Step& step, double omega, Scratch& w, State& state) const;
    void ThroughTable(const Step& step, const BandInterpolant& table, double omega, Scratch& w,
                      State& state) const;
    void ThroughJunction(const Step& step, double frequency, Scratch& w, State& state) const;
    void JoinBranch(const Step& step, double frequency, Scratch& w, State& state) const;
    void ThroughHole(const Step& step, double frequency, Scratch& w, State& state) const;
    // R relative to reference, as M⁻¹·N: M and N into w.left and w.right.
    void ReflectionFraction(const State& state, const Eigen::VectorXcd& reference,
                            Scratch& w) const;
    // The state's R relative to reference, into r (which may take the state's matrix).
    void ToReflection(State& state, const Eigen::VectorXcd& reference, Scratch& w,
                      Eigen::MatrixXcd& r) const;
    // The state becomes r (taking its matrix), relative to reference, to be given as Y with
    // admittance, else as Z.
    static void LeaveReflection(Eigen::MatrixXcd& r, const Eigen::VectorXcd& reference,
                                bool admittance, State& state);
    // A state left as a reflection matrix becomes Z or Y.
    void GiveMatrix(State& state, Scratch& w) const;
    void Invert(State& state, Scratch& w, const std::string& name, double frequency) const;

    acoustics::AirProperties air;
    bool losses;
    int modes;
    acoustics::DuctModes duct;
    acoustics::ZorumskiRadiation zorumski;
    acoustics::ModalRiccati riccati;
    std::vector<ModalChain> chains;
    std::vector<Eigen::MatrixXcd> matchings, transposedMatchings;
    std::vector<double> radiatorRadii;
    std::vector<acoustics::DuctProfile> tabulated; // the ducts of the tables, after PlanBand
    std::unique_ptr<BandPreparation> tables;       // ducts, then radiators
};

} // namespace vum::engine
