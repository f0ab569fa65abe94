// Axisymmetric transverse modes of a rigid circular duct: ψ_n(r) = J0(γ_n·r/a)/J0(γ_n), with γ_n
// the zeros of J1 (γ_0 = 0), normalised so that (1/S)∫ψ_m·ψ_n dS = δ_mn.
#pragma once

#include <vector>

namespace vum::acoustics {

struct DuctModes
{
    explicit DuctModes(int count);
    int Count() const { return int(zeros.size()); }

    std::vector<double> zeros;                      // γ_n
    std::vector<double> j0;                         // J0(γ_n)
    std::vector<std::vector<double>> slopeCoupling; // E_nm = 2γ_m²/(γ_m² − γ_n²), m ≥ 1, m ≠ n
};

} // namespace vum::acoustics
