// Column by column, the rows in vectors: at one point of the duct this is the only part of the
// local data whose work grows as N², and it is computed at every stage point of every step.
#include "acoustics/modal_coupling.h"

#include "numerics/lanes.h"

#include <cassert>

namespace vum::acoustics {
namespace {

// Matrices are column-major, complex ones as interleaved (re, im) doubles.
void Fill(double s, const double* VUM_RESTRICT e,
          const double* VUM_RESTRICT transposed,
          const double* VUM_RESTRICT reference, int count,
          double* VUM_RESTRICT alpha, double* VUM_RESTRICT beta,
          double* VUM_RESTRICT gamma, double* VUM_RESTRICT delta)
{
    for (int m = 0; m < count; ++m) {
        const double rr = reference[2 * m], ri = reference[2 * m + 1];
        const double norm = rr * rr + ri * ri;
        const double tr = s * rr / norm, ti = -s * ri / norm; // s/Z_r,m
        const double* em = e + m * count;
        const double* etm = transposed + m * count;
        const int column = 2 * m * count;
        for (int n = 0; n < count; ++n) {
            const double slope = s * em[n];
            const double ar = reference[2 * n] * etm[n], ai = reference[2 * n + 1] * etm[n];
            const double gr = ar * tr - ai * ti, gi = ar * ti + ai * tr; // G_nm
            const double plusR = 0.5 * (slope - gr), plusI = -0.5 * gi;
            const double minusR = 0.5 * (slope + gr), minusI = 0.5 * gi;
            alpha[column + 2 * n] = delta[column + 2 * n] = plusR;
            alpha[column + 2 * n + 1] = delta[column + 2 * n + 1] = plusI;
            beta[column + 2 * n] = gamma[column + 2 * n] = minusR;
            beta[column + 2 * n + 1] = gamma[column + 2 * n + 1] = minusI;
        }
    }
}

double* Data(Eigen::MatrixXcd& m)
{
    // The standard lays std::complex out as a (re, im) pair, which makes this view valid.
    return reinterpret_cast<double*>(m.data());
}

} // namespace

SlopeCoupling::SlopeCoupling(const DuctModes& modes)
    : e(modes.Count(), modes.Count()), transposed(modes.Count(), modes.Count())
{
    for (int n = 0; n < modes.Count(); ++n) {
        for (int m = 0; m < modes.Count(); ++m) {
            e(n, m) = modes.slopeCoupling[n][m];
            transposed(m, n) = modes.slopeCoupling[n][m];
        }
    }
}

void CouplingMatrices(double s, const SlopeCoupling& coupling, const Eigen::VectorXcd& reference,
                      Eigen::MatrixXcd& alpha, Eigen::MatrixXcd& beta, Eigen::MatrixXcd& gamma,
                      Eigen::MatrixXcd& delta)
{
    const Eigen::Index n = reference.size();
    // Fill writes through raw pointers and resizes nothing, so the four outputs must already be n
    // × n; they must also be distinct matrices, since Fill's pointers are declared not to overlap.
    assert(coupling.e.rows() == n && alpha.rows() == n && alpha.cols() == n && beta.rows() == n &&
           beta.cols() == n && gamma.rows() == n && gamma.cols() == n && delta.rows() == n &&
           delta.cols() == n);
    Fill(s, coupling.e.data(), coupling.transposed.data(),
         reinterpret_cast<const double*>(reference.data()), int(n), Data(alpha), Data(beta),
         Data(gamma), Data(delta));
}

} // namespace vum::acoustics
