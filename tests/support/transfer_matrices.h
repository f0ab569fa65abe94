// Transfer matrices for the tests: the cone's as one matrix, from the plane-wave engine's lane
// step, and the impedance a matrix maps a load to.
#pragma once

#include "acoustics/cone_transfer.h"
#include "acoustics/transfer_matrix.h"

#include <complex>

namespace vum::test {

// Z_in = (A·Z_out + B) / (C·Z_out + D).
inline std::complex<double> Map(const acoustics::TransferMatrix& t, std::complex<double> load)
{
    return (t.a * load + t.b) / (t.c * load + t.d);
}

// The cone's matrix at complex wavenumber kTilde with ζ = zeta (see PropagateThroughCone),
// scaled by 2e^{−jk̃L}: T·[1; 0] = [A; C] on lane 0 and T·[0; 1] = [B; D] on lane 1.
inline acoustics::TransferMatrix ConeTransfer(const acoustics::ConeGeometry& cone,
                                              std::complex<double> kTilde,
                                              std::complex<double> zeta, double rhoC)
{
    static_assert(numerics::LaneCount >= 2, "two lanes carry the two columns");
    numerics::ComplexLanes z, zetaLanes, inverseZeta, p, u;
    const std::complex<double> zValue = kTilde * cone.length, inverse = 1.0 / zeta;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        z.re.v[i] = zValue.real();
        z.im.v[i] = zValue.imag();
        zetaLanes.re.v[i] = zeta.real();
        zetaLanes.im.v[i] = zeta.imag();
        inverseZeta.re.v[i] = inverse.real();
        inverseZeta.im.v[i] = inverse.imag();
        p.re.v[i] = i == 1 ? 0 : 1;
        u.re.v[i] = i == 1 ? 1 : 0;
        p.im.v[i] = u.im.v[i] = 0;
    }
    acoustics::PropagateThroughCone(acoustics::ConeConstants(cone, rhoC), z, zetaLanes, inverseZeta,
                                    p, u);
    return {{p.re.v[0], p.im.v[0]},
            {p.re.v[1], p.im.v[1]},
            {u.re.v[0], u.im.v[0]},
            {u.re.v[1], u.im.v[1]}};
}

} // namespace vum::test
