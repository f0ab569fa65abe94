// Propagation of the modal reflection matrix through a duct of varying radius. The Riccati
// equation of the local-mode amplitudes is integrated from the output towards the input by an
// integrating-factor (Lawson) Runge–Kutta scheme: the diagonal propagation e^{−jq_n·x} is exact,
// so evanescent modes only decay and the step is set by the profile and the wavelength, not by
// the highest mode. The reference impedance of mode n ≥ 1 is ωρ/(S·q_n) with
// q_n² = k_n² − 2k², which never passes through zero at a cut-off.
#pragma once

#include "acoustics/air_properties.h"
#include "acoustics/duct_modes.h"
#include "acoustics/duct_profile.h"

#include <Eigen/Dense>

namespace vum::acoustics {

// Local data of the duct at one position.
struct ModalPoint
{
    Eigen::VectorXcd q, reference, logSlope, offset; // q_n, Z_r,n, d ln Z_r,n/dx, j·2k²/q_n
    Eigen::MatrixXcd alpha, beta, gamma, delta;
    void Resize(int n);
};

struct RiccatiScratch
{
    explicit RiccatiScratch(int n);
    ModalPoint start, middle, end;
    Eigen::VectorXcd quarter, threeQuarter, phaseA, phaseB;
    Eigen::MatrixXcd k1, k2, k3, k4, stage, temp, reflection;
};

class ModalRiccati
{
public:
    ModalRiccati(const AirProperties& air, const DuctModes& modes, bool losses);

    // Reference impedances Z_r,n at position x (for converting Z or Y to R and back).
    void Reference(const DuctProfile& profile, double x, double omega, Eigen::VectorXcd& out) const;

    // R referenced to Reference(L) in scratch.reflection becomes R referenced to Reference(0).
    // stepScale multiplies the default steps (smaller: more accurate).
    void Propagate(const DuctProfile& profile, double omega, RiccatiScratch& scratch,
                   double stepScale = 1) const;

    // Number of steps Propagate takes (for cost estimates).
    int CountSteps(const DuctProfile& profile, double omega, double stepScale = 1) const;

private:
    double NextStep(const DuctProfile& profile, double x, double omega, double stepScale) const;
    void Point(const DuctProfile& profile, double x, double omega, ModalPoint& p) const;
    void WaveNumbers(const DuctProfile& profile, double x, double omega, Eigen::VectorXcd& q) const;
    std::complex<double> PlaneReference(const DuctProfile& profile, double radius, double omega,
                                        std::complex<double>& q) const;
    void Derivative(const ModalPoint& p, const Eigen::MatrixXcd& r, Eigen::MatrixXcd& out,
                    Eigen::MatrixXcd& temp) const;

    AirProperties air;
    const DuctModes& modes;
    bool losses;
};

} // namespace vum::acoustics
