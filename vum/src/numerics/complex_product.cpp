// Column-major complex matrices read as interleaved (re, im) doubles, which std::complex
// guarantees; the sizes the engine uses most are compiled with the size fixed, so that the
// loops unroll into whole vectors.
#include "numerics/complex_product.h"

#include "numerics/lanes.h"
#include "numerics/processor_level.h"

#include <cassert>

namespace vum::numerics {
namespace {

// Columns of c kept in registers while a's columns stream past: at most 128 doubles, 16 of the
// 32 vector registers, since spilling the sums to memory halves the speed at N = 32.
template <int N> constexpr int Block = N >= 32 ? 2 : 4;

// c(:, j..j+Block) ± a·b(:, j..j+Block) for a size N known when compiled.
template <int N>
VUM_LANE_INLINE void FixedSize(const double* VUM_RESTRICT a, const double* VUM_RESTRICT b,
                               double* VUM_RESTRICT c, double sign)
{
    for (int j = 0; j < N; j += Block<N>) {
        double sum[Block<N>][2 * N];
        for (int jj = 0; jj < Block<N>; ++jj)
            for (int i = 0; i < 2 * N; ++i)
                sum[jj][i] = c[2 * (j + jj) * N + i];
        for (int k = 0; k < N; ++k) {
            const double* ak = a + 2 * k * N;
            for (int jj = 0; jj < Block<N>; ++jj) {
                const double br = sign * b[2 * ((j + jj) * N + k)];
                const double bi = sign * b[2 * ((j + jj) * N + k) + 1];
                for (int i = 0; i < N; ++i) {
                    sum[jj][2 * i] += ak[2 * i] * br - ak[2 * i + 1] * bi;
                    sum[jj][2 * i + 1] += ak[2 * i] * bi + ak[2 * i + 1] * br;
                }
            }
        }
        for (int jj = 0; jj < Block<N>; ++jj)
            for (int i = 0; i < 2 * N; ++i)
                c[2 * (j + jj) * N + i] = sum[jj][i];
    }
}

VUM_LANE_INLINE void AnySize(const double* VUM_RESTRICT a, const double* VUM_RESTRICT b,
                             double* VUM_RESTRICT c, int n, double sign)
{
    for (int j = 0; j < n; ++j) {
        double* cj = c + 2 * j * n;
        for (int k = 0; k < n; ++k) {
            const double br = sign * b[2 * (j * n + k)], bi = sign * b[2 * (j * n + k) + 1];
            const double* ak = a + 2 * k * n;
            for (int i = 0; i < n; ++i) {
                cj[2 * i] += ak[2 * i] * br - ak[2 * i + 1] * bi;
                cj[2 * i + 1] += ak[2 * i] * bi + ak[2 * i + 1] * br;
            }
        }
    }
}

void Accumulate(const double* VUM_RESTRICT a, const double* VUM_RESTRICT b,
                double* VUM_RESTRICT c, int n, double sign)
{
    switch (n) {
    case 4:
        return FixedSize<4>(a, b, c, sign);
    case 8:
        return FixedSize<8>(a, b, c, sign);
    case 16:
        return FixedSize<16>(a, b, c, sign);
    case 32:
        return FixedSize<32>(a, b, c, sign);
    default:
        return AnySize(a, b, c, n, sign);
    }
}

#if VUM_HAVE_AVX512
// With AVX-512 the common sizes keep a·Re b and a·Im b apart, so that the inner loop is fused
// multiply-adds alone (the interleaved product needs a shuffle per multiply), and combine them
// once per entry of c: 1.7 to 1.8 times the speed at N = 8 to 32. The sums cover 16 complex rows
// of c by two columns (fewer rows and more columns below N = 16): 16 of the 32 registers.
using Wide = double __attribute__((vector_size(64)));
using UnalignedWide = double __attribute__((vector_size(64), aligned(8)));

template <int N>
void SplitSums(const double* VUM_RESTRICT a, const double* VUM_RESTRICT b, double* VUM_RESTRICT c,
               double sign)
{
    constexpr int Registers = N / 4; // of a column: four complex entries each
    constexpr int Rows = Registers < 4 ? Registers : 4;
    constexpr int Columns = 8 / Rows;
    static_assert(N % 4 == 0 && Registers % Rows == 0 && N % Columns == 0);
    const Wide alternate = {-1, 1, -1, 1, -1, 1, -1, 1};
    for (int j = 0; j < N; j += Columns) {
        for (int r = 0; r < Registers; r += Rows) {
            Wide re[Columns][Rows] = {}, im[Columns][Rows] = {};
            for (int k = 0; k < N; ++k) {
                Wide ak[Rows];
                for (int v = 0; v < Rows; ++v)
                    ak[v] = *reinterpret_cast<const UnalignedWide*>(a + 2 * k * N + 8 * (r + v));
                for (int jj = 0; jj < Columns; ++jj) {
                    const double br = b[2 * ((j + jj) * N + k)], bi = b[2 * ((j + jj) * N + k) + 1];
                    for (int v = 0; v < Rows; ++v) {
                        re[jj][v] += ak[v] * br;
                        im[jj][v] += ak[v] * bi;
                    }
                }
            }
            // (x + jy)(br + j·bi) = x·br − y·bi + j(y·br + x·bi): im's pairs swapped, signed.
            for (int jj = 0; jj < Columns; ++jj) {
                for (int v = 0; v < Rows; ++v) {
                    const Wide swapped =
                        __builtin_shufflevector(im[jj][v], im[jj][v], 1, 0, 3, 2, 5, 4, 7, 6);
                    *reinterpret_cast<UnalignedWide*>(c + 2 * (j + jj) * N + 8 * (r + v)) +=
                        sign * (re[jj][v] + alternate * swapped);
                }
            }
        }
    }
}

// False for a size without a split-sum kernel.
bool SplitAccumulate(const double* VUM_RESTRICT a, const double* VUM_RESTRICT b,
                     double* VUM_RESTRICT c, int n, double sign)
{
    switch (n) {
    case 8:
        SplitSums<8>(a, b, c, sign);
        return true;
    case 16:
        SplitSums<16>(a, b, c, sign);
        return true;
    case 32:
        SplitSums<32>(a, b, c, sign);
        return true;
    case 64:
        SplitSums<64>(a, b, c, sign);
        return true;
    default:
        return false;
    }
}
#endif

void Entrywise(const double* VUM_RESTRICT w, const double* VUM_RESTRICT t,
               double* VUM_RESTRICT c, int count, bool accumulate)
{
    for (int i = 0; i < 2 * count; i += 2) {
        const double re = w[i] * t[i] - w[i + 1] * t[i + 1];
        const double im = w[i] * t[i + 1] + w[i + 1] * t[i];
        c[i] = accumulate ? c[i] + re : re;
        c[i + 1] = accumulate ? c[i + 1] + im : im;
    }
}

} // namespace

void MultiplyAccumulate(Eigen::Ref<const Eigen::MatrixXcd> a, Eigen::Ref<const Eigen::MatrixXcd> b,
                        Eigen::Ref<Eigen::MatrixXcd> c, bool subtract)
{
    assert(a.rows() == a.cols() && b.rows() == a.rows() && b.cols() == a.cols() &&
           c.rows() == a.rows() && c.cols() == a.cols() && c.data() != a.data() &&
           c.data() != b.data() && a.outerStride() == a.rows() && b.outerStride() == b.rows() &&
           c.outerStride() == c.rows());
    const auto* x = reinterpret_cast<const double*>(a.data());
    const auto* y = reinterpret_cast<const double*>(b.data());
    auto* z = reinterpret_cast<double*>(c.data());
    const int n = int(a.rows());
    const double sign = subtract ? -1.0 : 1.0;
#if VUM_HAVE_AVX512
    if (SplitAccumulate(x, y, z, n, sign))
        return;
#endif
    Accumulate(x, y, z, n, sign);
}

void MultiplyEntrywise(const Eigen::ArrayXXcd& w, const Eigen::MatrixXcd& t, Eigen::MatrixXcd& c,
                       bool accumulate)
{
    assert(w.rows() == t.rows() && w.cols() == t.cols() && c.rows() == t.rows() &&
           c.cols() == t.cols() && &c != &t);
    Entrywise(reinterpret_cast<const double*>(w.data()), reinterpret_cast<const double*>(t.data()),
              reinterpret_cast<double*>(c.data()), int(t.size()), accumulate);
}

} // namespace vum::numerics
