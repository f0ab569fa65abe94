// Propagation of the modal reflection matrix through a duct of varying radius. The Riccati
// equation of the local-mode amplitudes is integrated from the output towards the input by an
// exponential Runge–Kutta method with error control. The reference impedance of mode n ≥ 1 is
// ωρ/(S·q_n) with q_n² = k_n² − 2k², which never passes through zero at a cut-off.
//
// Source: the projection of the wave equation on the local modes by Pagneux, Amir & Kergomard
// (1996), as acoustics.md §7.7 writes it for the impedance matrix Z (P = Z·U):
//   dZ/dx = −diag(j·k_n·Z_c,n) + (a'/a)·(E·Z + Z·Eᵀ) + Z·diag(j·k_n/Z_c,n)·Z
// (E: modal_coupling.h). Here the same equation is carried by R = (Z·Z_r⁻¹ + I)⁻¹·(Z·Z_r⁻¹ − I),
// whose entries stay bounded, in the form given at the top of modal_riccati.cpp; the
// exponential integrator takes the place of the Magnus-type schemes acoustics.md §7.7 names
// (Lu 2005; Guennoc, Doc & Félix 2016) for the same reason: a step set by the wavelength and the
// profile, not by the highest evanescent mode.
//
// Why exponential Runge–Kutta: the linear part −j(q_m + q_n)·R_mn is stiff for the evanescent
// modes (|q_n|·h ≫ 1 at any useful step), and their reflection settles on a forced response
// R_mn ≈ forcing/(j(q_m + q_n)) that carries the wall's mode coupling into the plane mode. An
// integrating-factor (Lawson) scheme integrates e^{−j(q_m+q_n)(h−s)}·forcing(s) by its quadrature
// nodes and overestimates that response by about |q|h/3; with steps set by the wavelength and
// the taper alone, Z_in depended on where a cone was cut (0.8 % at an impedance minimum, N = 6).
// The φ-functions of the exponential method integrate the decay exactly against the
// interpolated forcing. Steps are set by step doubling against a tolerance: short while the
// higher modes relax after the output load and where the taper couples the modes strongly,
// long where everything is smooth.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/duct_modes.h"
#include "acoustics/duct_profile.h"
#include "numerics/exponential_weights.h"
#include "acoustics/modal_coupling.h"
#include "acoustics/modal_wavenumbers.h"

#include <Eigen/Dense>
#include <array>

namespace vum::acoustics {

// Local data of the duct at one position.
struct ModalPoint
{
    Eigen::VectorXcd q, reference, logSlope, offset; // q_n, Z_r,n, d ln Z_r,n/dx, j·2k²/q_n
    Eigen::VectorXcd alphaDiagonal, deltaDiagonal;   // diagonals of A and Δ before the shift
    Eigen::MatrixXcd alpha, beta, gamma, delta;      // diagonals of A and Δ include the shift
    void Resize(int n);
};

// T' = Z_r(x)·Tᵀ·Z_r(L)⁻¹: by reciprocity, the transmission from the output back to x of a duct
// whose transmission from x to the output is T (forward), with the reference impedances at x
// (input) and at the output.
void BackwardTransmission(const Eigen::VectorXcd& input, Eigen::Ref<const Eigen::MatrixXcd> forward,
                          const Eigen::VectorXcd& output, Eigen::MatrixXcd& out);

struct RiccatiScratch
{
    // With scattering, the work matrices are n × 3n, for PropagateScattering.
    explicit RiccatiScratch(int n, bool scattering = false);
    std::array<ModalPoint, 5> points; // at x, x − h/4, ..., x − h
    Eigen::VectorXcd mean;            // q̄ over the double step
    Eigen::VectorXcd quarterDecay;    // e^{−j·q̄·h/4} per mode
    // The rates of [T | S₂₂]'s columns (q̄_n, then 0) and their e^{−j·rate·h/4}, and their
    // weights before they are copied down the columns.
    Eigen::VectorXcd columnMean, columnQuarterDecay;
    numerics::StepWeights singleRow{0, 0}, halvesRow{0, 0};
    numerics::StepWeights single, halves; // for the step of h and the two of h/2
    Eigen::MatrixXcd n1, n2, n3, n23, n4, n5, stage, temp, decayedHalf, decayedWhole, coarse,
        halfway, fine, reflection;
    Eigen::MatrixXcd scattering;        // [S₁₁ | T | S₂₂] of PropagateScattering
    Eigen::VectorXcd outputReference;   // Z_r,n at the output, for the reciprocal transmission
    Eigen::MatrixXcd backward, product; // T' of a stage, and B·T'

private:
    RiccatiScratch(int n, int columns);
};

class ModalRiccati
{
public:
    // Local error allowed per step (step-doubling estimate, largest entry of R; |R| ≤ 1 for
    // passive loads). With it a duct cut anywhere gives the same Z_in to about 1e-8.
    static constexpr double DefaultTolerance = 5e-8;

    ModalRiccati(const AirProperties& air, const DuctModes& modes, bool losses);

    // Reference impedances Z_r,n at position x (for converting Z or Y to R and back).
    void Reference(const DuctProfile& profile, double x, double omega, Eigen::VectorXcd& out) const;

    // R referenced to Reference(L) in scratch.reflection becomes R referenced to Reference(0).
    void Propagate(const DuctProfile& profile, double omega, RiccatiScratch& scratch,
                   double tolerance = DefaultTolerance) const;

    // The duct's scattering matrix between the local amplitudes at x = 0 and x = L (referenced
    // as Propagate's R), into scratch.scattering = [S₁₁ | T | S₂₂]: with a load R_L at the
    // output, R(0) = S₁₁ + T'·R_L·(I − S₂₂·R_L)⁻¹·T, where T carries A⁺(0) to A⁺(L) and, by
    // reciprocity, T' = Z_r(0)·Tᵀ·Z_r(L)⁻¹ carries A⁻(L) to A⁻(0). All entries are bounded, so
    // a duct can be computed once and loaded many times. The scratch must be made with
    // scattering.
    void PropagateScattering(const DuctProfile& profile, double omega, RiccatiScratch& scratch,
                             double tolerance = DefaultTolerance) const;

private:
    void Integrate(const DuctProfile& profile, double omega, RiccatiScratch& w,
                   Eigen::MatrixXcd& state, double tolerance) const;
    void Step(const numerics::StepWeights& weights, const ModalPoint& start, const ModalPoint& middle,
              const ModalPoint& end, const Eigen::MatrixXcd& r, RiccatiScratch& w,
              Eigen::MatrixXcd& out, bool firstStageKnown = false) const;
    void Coefficients(double h, RiccatiScratch& w) const;
    void ScatteringCoefficients(double h, RiccatiScratch& w) const;
    void Point(const DuctProfile& profile, double x, double omega, ModalPoint& p) const;
    // q_n where the radius is a; returns the plane mode's reference impedance.
    std::complex<double> WaveNumbers(const DuctProfile& profile, double a, double omega,
                                     const WallLoss& wall, Eigen::VectorXcd& q) const;
    std::complex<double> PlaneReference(const DuctProfile& profile, double radius, double omega,
                                        std::complex<double>& q) const;
    void Forcing(const ModalPoint& p, RiccatiScratch& w, Eigen::Ref<const Eigen::MatrixXcd> r,
                 Eigen::Ref<Eigen::MatrixXcd> out) const;
    void ScatteringForcing(const ModalPoint& p, RiccatiScratch& w, const Eigen::MatrixXcd& state,
                           Eigen::MatrixXcd& out, bool backReflection) const;
    // Forcing or ScatteringForcing, by the width of the state; usedByResult: whether the
    // step's result takes this stage (the method's b-weight is not zero).
    void Evaluate(const ModalPoint& p, RiccatiScratch& w, const Eigen::MatrixXcd& state,
                  Eigen::MatrixXcd& out, bool usedByResult = true) const;
    double FirstStep(const DuctProfile& profile, double omega) const;
    double LongestStep(double omega) const;

    AirProperties air;
    const DuctModes& modes;
    SlopeCoupling coupling;
    bool losses;
};

} // namespace vum::acoustics
