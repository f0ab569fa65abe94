// A 2×2 transfer (ABCD) matrix: [p_in; U_in] = T·[p_out; U_out]. Matrices may be scaled by
// any nonzero factor, which leaves every impedance they map unchanged.
#pragma once

#include <complex>

namespace vum::acoustics {

struct TransferMatrix
{
    std::complex<double> a = 1, b = 0, c = 0, d = 1;

    // The element seen from its other end (valid for det T = 1, up to scaling).
    TransferMatrix Reversed() const { return {d, b, c, a}; }
};

} // namespace vum::acoustics
