// The whole square of entries in blocks of lanes, as structures of arrays. The weights are
// symmetric in the two modes, but computing both triangles costs less than copying one into the
// other (a transposed, strided store per entry and weight), and keeps every store contiguous.
#include "numerics/exponential_weights.h"

#include "numerics/lanes.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace vum::numerics {
namespace {

// φ3(z) = Σ z^i/(i+3)!, 17 terms: the remainder is below 1e-17 for |z| < 1.
constexpr std::array<double, 17> PhiThreeCoefficients()
{
    std::array<double, 17> c{};
    double term = 1.0 / 6;
    for (int i = 0; i < 17; ++i) {
        c[i] = term;
        term /= i + 4;
    }
    return c;
}
constexpr std::array<double, 17> PhiThreeSeries = PhiThreeCoefficients();

// φ1, φ2, φ3 of each lane.
struct PhiLanes
{
    ComplexLanes p1, p2, p3;
};

// The 13 arrays of StepWeights in the order they are declared, as interleaved (re, im) doubles.
using WeightArrays = std::array<double*, 13>;

// The stage weights a21 ... b5 of one lane, in the order of StepWeights.
using StageWeights = std::array<double, 11>;

// c = a·b lane by lane.
VUM_LANE_INLINE void Multiply(const ComplexLanes& VUM_RESTRICT a,
                              const ComplexLanes& VUM_RESTRICT b, ComplexLanes& VUM_RESTRICT c)
{
    for (int i = 0; i < LaneCount; ++i) {
        c.re.v[i] = a.re.v[i] * b.re.v[i] - a.im.v[i] * b.im.v[i];
        c.im.v[i] = a.re.v[i] * b.im.v[i] + a.im.v[i] * b.re.v[i];
    }
}

// φ1(z) = (e^z − 1)/z, φ2 = (φ1 − 1)/z, φ3 = (φ2 − 1/2)/z, and their Taylor series where |z| < 1,
// where the recurrence cancels. exp is e^z, passed in because it factorises over the modes. The
// recurrence is taken on every lane, and the series, where a lane needs it, overwrites it: most
// blocks need none, since only entries of the least decaying modes have small |z|. A lane's
// division by z = 0 is overwritten too (no trapping maths here).
VUM_LANE_INLINE void Phi(const ComplexLanes& VUM_RESTRICT z, const ComplexLanes& VUM_RESTRICT exp,
                         PhiLanes& VUM_RESTRICT p)
{
    Lanes norm;
    for (int i = 0; i < LaneCount; ++i) {
        const double zr = z.re.v[i], zi = z.im.v[i];
        norm.v[i] = zr * zr + zi * zi;
        const double ir = zr / norm.v[i], ii = -zi / norm.v[i]; // 1/z
        const double e1r = exp.re.v[i] - 1, e1i = exp.im.v[i];
        const double c1r = e1r * ir - e1i * ii, c1i = e1r * ii + e1i * ir;
        const double c2r = (c1r - 1) * ir - c1i * ii, c2i = (c1r - 1) * ii + c1i * ir;
        p.p1.re.v[i] = c1r;
        p.p1.im.v[i] = c1i;
        p.p2.re.v[i] = c2r;
        p.p2.im.v[i] = c2i;
        p.p3.re.v[i] = (c2r - 0.5) * ir - c2i * ii;
        p.p3.im.v[i] = (c2r - 0.5) * ii + c2i * ir;
    }
    // Apart from the loop above, which would not vectorise with it.
    bool anySeries = false;
    for (int i = 0; i < LaneCount; ++i)
        anySeries |= norm.v[i] < 1;
    if (!anySeries)
        return;
    for (int i = 0; i < LaneCount; ++i) {
        const double zr = z.re.v[i], zi = z.im.v[i];
        double s3r = PhiThreeSeries.back(), s3i = 0;
        for (int k = int(PhiThreeSeries.size()) - 2; k >= 0; --k) {
            const double r = s3r * zr - s3i * zi + PhiThreeSeries[k];
            s3i = s3r * zi + s3i * zr;
            s3r = r;
        }
        const double s2r = 0.5 + (zr * s3r - zi * s3i), s2i = zr * s3i + zi * s3r;
        if (norm.v[i] < 1) {
            p.p1.re.v[i] = 1 + (zr * s2r - zi * s2i);
            p.p1.im.v[i] = zr * s2i + zi * s2r;
            p.p2.re.v[i] = s2r;
            p.p2.im.v[i] = s2i;
            p.p3.re.v[i] = s3r;
            p.p3.im.v[i] = s3i;
        }
    }
}

// φ_k(2z) from φ_k(z) and e^z, without cancellation (Skaflestad & Wright 2009):
// φ_k(2z) = 2^−k·(e^z·φ_k(z) + Σ_{i=1..k} φ_i(z)/(k − i)!).
VUM_LANE_INLINE void Double(const ComplexLanes& VUM_RESTRICT exp, const PhiLanes& VUM_RESTRICT p,
                            PhiLanes& VUM_RESTRICT out)
{
    for (int i = 0; i < LaneCount; ++i) {
        const double er = exp.re.v[i] + 1, ei = exp.im.v[i]; // e^z + 1
        const double p1r = p.p1.re.v[i], p1i = p.p1.im.v[i], p2r = p.p2.re.v[i], p2i = p.p2.im.v[i],
                     p3r = p.p3.re.v[i], p3i = p.p3.im.v[i];
        out.p1.re.v[i] = 0.5 * (er * p1r - ei * p1i);
        out.p1.im.v[i] = 0.5 * (er * p1i + ei * p1r);
        out.p2.re.v[i] = 0.25 * (er * p2r - ei * p2i + p1r);
        out.p2.im.v[i] = 0.25 * (er * p2i + ei * p2r + p1i);
        out.p3.re.v[i] = 0.125 * (er * p3r - ei * p3i + p2r + 0.5 * p1r);
        out.p3.im.v[i] = 0.125 * (er * p3i + ei * p3r + p2i + 0.5 * p1i);
    }
}

// a_ij and b_i of the step of length tau from φ_k(τL̄) (f1..f3) and φ_k(τL̄/2) (h1..h3): real
// combinations, so one part, real or imaginary, at a time. Hochbruck & Ostermann's five-stage
// method of stiff order 4 (SIAM J. Numer. Anal. 43, 2005), with a43 = a42 and a53 = a52.
VUM_LANE_INLINE StageWeights Stages(double tau, double f1, double f2, double f3, double h1,
                                    double h2, double h3)
{
    const double a52 = tau * (0.5 * h2 - f3 + 0.25 * f2 - 0.5 * h3);
    return {(tau / 2) * h1,
            tau * (0.5 * h1 - h2),
            tau * h2,
            tau * (f1 - 2 * f2),
            tau * f2,
            tau * (0.5 * h1 - 0.25 * h2) - a52,
            a52,
            (tau / 4) * h2 - a52,
            tau * (f1 - 3 * f2 + 4 * f3),
            tau * (4 * f3 - f2),
            tau * (4 * f2 - 8 * f3)};
}

// Lanes [0, count) to the entries of an interleaved complex array from out on.
VUM_LANE_INLINE void Store(const Lanes& re, const Lanes& im, int count, double* VUM_RESTRICT out)
{
    for (int i = 0; i < count; ++i) {
        out[2 * i] = re.v[i];
        out[2 * i + 1] = im.v[i];
    }
}

// The weights of the step of length tau for the entries start ... start + count − 1, from
// φ_k(τL̄) (f), φ_k(τL̄/2) (h) and the decays e^{τL̄/2}, e^{τL̄}.
VUM_LANE_INLINE void StoreStep(double tau, const PhiLanes& f, const PhiLanes& h,
                               const ComplexLanes& halfDecay, const ComplexLanes& wholeDecay,
                               int start, int count, const WeightArrays& out)
{
    Lanes re[11], im[11];
    for (int i = 0; i < LaneCount; ++i) {
        const StageWeights r = Stages(tau, f.p1.re.v[i], f.p2.re.v[i], f.p3.re.v[i], h.p1.re.v[i],
                                      h.p2.re.v[i], h.p3.re.v[i]);
        const StageWeights m = Stages(tau, f.p1.im.v[i], f.p2.im.v[i], f.p3.im.v[i], h.p1.im.v[i],
                                      h.p2.im.v[i], h.p3.im.v[i]);
        for (int j = 0; j < 11; ++j) {
            re[j].v[i] = r[j];
            im[j].v[i] = m[j];
        }
    }
    Store(halfDecay.re, halfDecay.im, count, out[0] + 2 * start);
    Store(wholeDecay.re, wholeDecay.im, count, out[1] + 2 * start);
    for (int j = 0; j < 11; ++j)
        Store(re[j], im[j], count, out[2 + j] + 2 * start);
}

// Entry k of the column-major rows × columns block is (k mod rows, k div rows); a block of lanes
// reaching past the end takes its last lanes from the first column again, to be computed and not
// stored.
void BlockWeights(const double* rowRate, const double* rowQuarter,
                  const double* columnRate, const double* columnQuarter, int rows,
                  int columns, double h, const WeightArrays& single,
                  const WeightArrays& halves)
{
    const int count = rows * columns;
    int row = 0, col = 0;
    for (int start = 0; start < count; start += LaneCount) {
        ComplexLanes rowMean, colMean, rowDecay, colDecay;
        for (int i = 0; i < LaneCount; ++i) {
            rowMean.re.v[i] = rowRate[2 * row];
            rowMean.im.v[i] = rowRate[2 * row + 1];
            colMean.re.v[i] = columnRate[2 * col];
            colMean.im.v[i] = columnRate[2 * col + 1];
            rowDecay.re.v[i] = rowQuarter[2 * row];
            rowDecay.im.v[i] = rowQuarter[2 * row + 1];
            colDecay.re.v[i] = columnQuarter[2 * col];
            colDecay.im.v[i] = columnQuarter[2 * col + 1];
            if (++row == rows) {
                row = 0;
                col = col + 1 == columns ? 0 : col + 1;
            }
        }
        ComplexLanes z, quarter, half, whole; // hL̄/4 and e^{hL̄/4}, e^{hL̄/2}, e^{hL̄}
        for (int i = 0; i < LaneCount; ++i) {
            z.re.v[i] = (h / 4) * (rowMean.im.v[i] + colMean.im.v[i]);
            z.im.v[i] = -(h / 4) * (rowMean.re.v[i] + colMean.re.v[i]);
        }
        Multiply(rowDecay, colDecay, quarter);
        Multiply(quarter, quarter, half);
        Multiply(half, half, whole);
        PhiLanes quarterPhi, halfPhi, wholePhi;
        Phi(z, quarter, quarterPhi);
        Double(quarter, quarterPhi, halfPhi);
        Double(half, halfPhi, wholePhi);
        const int stored = std::min(LaneCount, count - start);
        StoreStep(h, wholePhi, halfPhi, half, whole, start, stored, single);
        StoreStep(h / 2, halfPhi, quarterPhi, quarter, half, start, stored, halves);
    }
}

// The arrays from column firstColumn on, where an n × n block lies without gaps.
WeightArrays Arrays(StepWeights& w, Eigen::Index firstColumn)
{
    Eigen::ArrayXXcd* arrays[] = {&w.decayHalf, &w.decayWhole, &w.a21, &w.a31, &w.a32,
                                  &w.a41,       &w.a42,        &w.a51, &w.a52, &w.a54,
                                  &w.b1,        &w.b4,         &w.b5};
    WeightArrays out;
    for (int i = 0; i < 13; ++i)
        out[i] = reinterpret_cast<double*>(arrays[i]->col(firstColumn).data());
    return out;
}

} // namespace

StepWeights::StepWeights(int n, int c)
    : decayHalf(n, c), decayWhole(n, c), a21(n, c), a31(n, c), a32(n, c), a41(n, c), a42(n, c),
      a51(n, c), a52(n, c), a54(n, c), b1(n, c), b4(n, c), b5(n, c)
{
}

void ExponentialWeights(double h, const Eigen::VectorXcd& mean,
                        const Eigen::VectorXcd& quarterDecay, StepWeights& single,
                        StepWeights& halves)
{
    const Eigen::Index n = mean.size();
    assert(quarterDecay.size() == n && single.a21.rows() == n && single.a21.cols() >= n &&
           halves.a21.rows() == n && halves.a21.cols() >= n);
    const auto* rate = reinterpret_cast<const double*>(mean.data());
    const auto* quarter = reinterpret_cast<const double*>(quarterDecay.data());
    BlockWeights(rate, quarter, rate, quarter, int(n), int(n), h, Arrays(single, 0),
                 Arrays(halves, 0));
}

void ColumnWeights(double h, const Eigen::VectorXcd& columnMean,
                   const Eigen::VectorXcd& columnQuarterDecay, Eigen::Index firstColumn,
                   StepWeights& singleRow, StepWeights& halvesRow, StepWeights& single,
                   StepWeights& halves)
{
    const Eigen::Index columns = columnMean.size();
    assert(columnQuarterDecay.size() == columns && singleRow.a21.rows() == 1 &&
           singleRow.a21.cols() == columns && halvesRow.a21.rows() == 1 &&
           halvesRow.a21.cols() == columns && single.a21.cols() >= firstColumn + columns &&
           halves.a21.rows() == single.a21.rows() && halves.a21.cols() >= firstColumn + columns);
    const double still[2] = {0, 0}, unit[2] = {1, 0};
    BlockWeights(still, unit, reinterpret_cast<const double*>(columnMean.data()),
                 reinterpret_cast<const double*>(columnQuarterDecay.data()), 1, int(columns), h,
                 Arrays(singleRow, 0), Arrays(halvesRow, 0));
    const auto copyDown = [&](StepWeights& row, StepWeights& block) {
        Eigen::ArrayXXcd* from[] = {&row.decayHalf, &row.decayWhole, &row.a21, &row.a31, &row.a32,
                                    &row.a41,       &row.a42,        &row.a51, &row.a52, &row.a54,
                                    &row.b1,        &row.b4,         &row.b5};
        Eigen::ArrayXXcd* to[] = {&block.decayHalf, &block.decayWhole, &block.a21, &block.a31,
                                  &block.a32,       &block.a41,        &block.a42, &block.a51,
                                  &block.a52,       &block.a54,        &block.b1,  &block.b4,
                                  &block.b5};
        for (int i = 0; i < 13; ++i)
            for (Eigen::Index col = 0; col < columns; ++col)
                to[i]->col(firstColumn + col).setConstant((*from[i])(0, col));
    };
    copyDown(singleRow, single);
    copyDown(halvesRow, halves);
}

} // namespace vum::numerics
