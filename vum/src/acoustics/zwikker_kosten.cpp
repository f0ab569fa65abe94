// Zwikker–Kosten F(r) by its power series (Kelvin functions, no cancellation along this ray)
// and its Hankel expansion; the fast form tabulated from them once; the line constants.
#include "acoustics/zwikker_kosten.h"

#include "base/pi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vum::acoustics {
namespace {

constexpr double SeriesLimit = 22; // series below, Hankel expansion above

// j^k·a_k(μ) for the Hankel expansion, a_k(μ) = Π (4μ² − (2i−1)²) / (k!·8^k).
template <int Terms> std::array<Complex, Terms> HankelCoefficients(double mu)
{
    std::array<Complex, Terms> c{};
    double a = 1;
    Complex jk = 1;
    for (int k = 0; k < Terms; ++k) {
        if (k > 0) {
            const double odd = 2.0 * k - 1;
            a *= (4 * mu * mu - odd * odd) / (8.0 * k);
            jk *= Complex(0, 1);
        }
        c[k] = jk * a;
    }
    return c;
}

// S0 = Σ q^k/(k!)², S1 = Σ q^k/(k!(k+1)!) with q = j·c, c = r²/4: the terms are real
// magnitudes times j^k, so the sums are accumulated in real arithmetic.
Complex SeriesF(double r)
{
    const double c = r * r / 4;
    double u = 1, v = 1;                   // c^k/(k!)², c^k/(k!(k+1)!)
    double s0[2] = {1, 0}, s1[2] = {1, 0}; // real and imaginary parts
    for (int k = 1; k < 200; ++k) {
        u *= c / (double(k) * k);
        v *= c / (double(k) * (k + 1));
        const double sign = (k & 2) ? -1 : 1; // j^k = ±1 (k even) or ±j (k odd)
        s0[k & 1] += sign * u;
        s1[k & 1] += sign * v;
        if (u < 1e-17 * (std::abs(s0[0]) + std::abs(s0[1])) &&
            v < 1e-17 * (std::abs(s1[0]) + std::abs(s1[1])))
            break;
    }
    return Complex(s1[0], s1[1]) / Complex(s0[0], s0[1]);
}

// The fast form. Below the series limit: degree-16 Chebyshev interpolation on each panel
// [i, i+1] from r = 1 on (poles of F lie at e^{jπ/4}·j0,n, far enough from the real axis for
// 1e-13). Above: F = −2j·u·N(u)/D(u) with u = 1/z = e^{jπ/4}/r expands into Σ c_k·r^{−k}; 18 terms reach
// 1e-15 of the two-sum form from r = 22 on, where its exponentially small error is 1e-13.
constexpr int PanelDegree = 16;
constexpr int Panels = int(SeriesLimit);
constexpr int InverseTerms = 18;

struct FastTables
{
    std::array<std::array<Complex, PanelDegree + 1>, Panels> chebyshev;
    std::array<int, Panels> degree; // the panel's last coefficient above 1e-17 of F
    double inverseRe[InverseTerms], inverseIm[InverseTerms]; // F ≈ Σ_k c_k·r^{−(k+1)}
    // The first k terms of the series suffice (to 1e-16 of F ≈ c_0/r) from r = enough[k] on.
    double enough[InverseTerms + 1];
};

FastTables MakeTables()
{
    FastTables t{};
    constexpr int nodes = PanelDegree + 1;
    // The Chebyshev basis at the nodes is the same on every panel: taken once, it is most of
    // the cosines the tables would otherwise take, on the first calculation's critical path.
    std::array<std::array<double, nodes>, nodes> basis;
    for (int k = 0; k < nodes; ++k)
        for (int i = 0; i < nodes; ++i)
            basis[k][i] = std::cos(Pi * k * (i + 0.5) / nodes);
    for (int p = 1; p < Panels; ++p) { // panel 0 is not used (see PanelF)
        std::array<Complex, nodes> values;
        for (int i = 0; i < nodes; ++i)
            values[i] = SeriesF(p + 0.5 + 0.5 * std::cos(Pi * (i + 0.5) / nodes));
        for (int k = 0; k < nodes; ++k) {
            Complex sum = 0;
            for (int i = 0; i < nodes; ++i)
                sum += values[i] * basis[k][i];
            t.chebyshev[p][k] = sum * ((k == 0 ? 1.0 : 2.0) / nodes);
        }
        const double smallest = std::abs(SeriesF(p + 1.0)); // |F| falls with r
        t.degree[p] = PanelDegree;
        while (t.degree[p] > 1 && std::abs(t.chebyshev[p][t.degree[p]]) < 1e-17 * smallest)
            --t.degree[p];
    }
    const auto num = HankelCoefficients<InverseTerms>(1), den = HankelCoefficients<InverseTerms>(0);
    std::array<Complex, InverseTerms> quotient;
    Complex power = 1;
    const Complex rotation = std::polar(1.0, Pi / 4);
    for (int k = 0; k < InverseTerms; ++k) {
        Complex q = num[k];
        for (int i = 1; i <= k; ++i)
            q -= den[i] * quotient[k - i];
        quotient[k] = q / den[0];
        power *= rotation;
        const Complex c = Complex(0, -2) * quotient[k] * power;
        t.inverseRe[k] = c.real();
        t.inverseIm[k] = c.imag();
    }
    const double first = std::hypot(t.inverseRe[0], t.inverseIm[0]);
    for (int k = 1; k < InverseTerms; ++k)
        t.enough[k] = std::pow(std::hypot(t.inverseRe[k], t.inverseIm[k]) / first * 1e16, 1.0 / k);
    t.enough[0] = std::numeric_limits<double>::infinity();
    t.enough[InverseTerms] = 0;
    return t;
}

const FastTables& Tables()
{
    static const FastTables tables = MakeTables();
    return tables;
}

// Below r = 1 the series itself is short, and it keeps 1 − F exact as r → 0 (F → 1 there, and
// the losses live in the difference).
Complex PanelF(double r)
{
    if (r < 1)
        return SeriesF(r);
    const FastTables& tables = Tables();
    const auto& c = tables.chebyshev[int(r)];
    const double t = 2 * (r - std::floor(r)) - 1;
    Complex b1 = 0, b2 = 0; // Clenshaw
    for (int k = tables.degree[int(r)]; k >= 1; --k) {
        const Complex b = 2 * t * b1 - b2 + c[k];
        b2 = b1;
        b1 = b;
    }
    return t * b1 - b2 + c[0];
}

// The 1/r series on a block, with as many terms as its smallest r needs (it holds from r = 22
// on; lanes below are redone by the caller).
VUM_LANE_INLINE void InverseSeriesF(const numerics::Lanes& VUM_RESTRICT r, double smallest,
                                    numerics::ComplexLanes& VUM_RESTRICT f)
{
    const FastTables& t = Tables();
    int terms = 1;
    while (smallest < t.enough[terms])
        ++terms;
    numerics::Lanes w;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        w[i] = 1 / r[i];
        f.re[i] = f.im[i] = 0;
    }
    for (int k = terms - 1; k >= 0; --k) {
        for (int i = 0; i < numerics::LaneCount; ++i) {
            f.re[i] = (f.re[i] + t.inverseRe[k]) * w[i];
            f.im[i] = (f.im[i] + t.inverseIm[k]) * w[i];
        }
    }
}

// Clenshaw on one panel for a whole block whose lanes all lie in it.
VUM_LANE_INLINE void PanelF(const numerics::Lanes& VUM_RESTRICT r, int panel, numerics::ComplexLanes& VUM_RESTRICT f)
{
    const FastTables& tables = Tables();
    const auto& c = tables.chebyshev[panel];
    numerics::Lanes t;
    numerics::ComplexLanes b1, b2;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        t[i] = 2 * (r[i] - panel) - 1;
        b1.re[i] = b1.im[i] = b2.re[i] = b2.im[i] = 0;
    }
    for (int k = tables.degree[panel]; k >= 1; --k) {
        for (int i = 0; i < numerics::LaneCount; ++i) {
            const double re = 2 * t[i] * b1.re[i] - b2.re[i] + c[k].real();
            const double im = 2 * t[i] * b1.im[i] - b2.im[i] + c[k].imag();
            b2.re[i] = b1.re[i];
            b2.im[i] = b1.im[i];
            b1.re[i] = re;
            b1.im[i] = im;
        }
    }
    for (int i = 0; i < numerics::LaneCount; ++i) {
        f.re[i] = t[i] * b1.re[i] - b2.re[i] + c[0].real();
        f.im[i] = t[i] * b1.im[i] - b2.im[i] + c[0].imag();
    }
}

// Blocks come from neighbouring frequencies, so their lanes span few panels: each panel (and
// the 1/r series) is evaluated on the whole block and kept on the lanes it covers.
VUM_LANE_INLINE void FastF(const numerics::Lanes& VUM_RESTRICT r, numerics::ComplexLanes& VUM_RESTRICT f)
{
    double smallest = r[0], largest = r[0];
    for (int i = 1; i < numerics::LaneCount; ++i) {
        smallest = std::min(smallest, r[i]);
        largest = std::max(largest, r[i]);
    }
    if (largest >= SeriesLimit)
        InverseSeriesF(r, std::max(smallest, SeriesLimit), f);
    if (smallest >= SeriesLimit)
        return;
    const int first = std::max(int(smallest), 1), last = std::min(int(largest), Panels - 1);
    if (first == last && smallest >= 1 && largest < SeriesLimit) {
        PanelF(r, first, f);
        return;
    }
    for (int panel = first; panel <= last; ++panel) {
        numerics::ComplexLanes part;
        PanelF(r, panel, part);
        for (int i = 0; i < numerics::LaneCount; ++i) {
            if (r[i] >= panel && r[i] < panel + 1) {
                f.re[i] = part.re[i];
                f.im[i] = part.im[i];
            }
        }
    }
    for (int i = 0; i < numerics::LaneCount; ++i) {
        if (r[i] < 1) {
            const Complex value = PanelF(r[i]);
            f.re[i] = value.real();
            f.im[i] = value.imag();
        }
    }
}

// σ, ζ and 1/ζ from F_v and F_t: Y = 1 + (γ−1)·F_t, X = Y/(1 − F_v), σ = sqrt(X), ζ = σ/Y.
// Real arithmetic, so that the loop over a block vectorises.
struct RatioParts
{
    double sr, si, zr, zi, izr, izi;
};

VUM_LANE_INLINE RatioParts Ratios(double g1, double fvr, double fvi, double ftr, double fti)
{
    const double yr = 1 + g1 * ftr, yi = g1 * fti;
    const double dr = 1 - fvr, di = -fvi;
    const double dd = 1 / (dr * dr + di * di);
    const double xr = (yr * dr + yi * di) * dd, xi = (yi * dr - yr * di) * dd;
    // Principal root; Re X ≥ 0 here, so the imaginary part is taken as Im X/(2·Re σ).
    const double sr = std::sqrt(0.5 * (std::sqrt(xr * xr + xi * xi) + xr));
    const double si = xi / (2 * sr);
    const double yy = 1 / (yr * yr + yi * yi), ss = 1 / (sr * sr + si * si);
    return {sr, si, (sr * yr + si * yi) * yy, (si * yr - sr * yi) * yy, (yr * sr + yi * si) * ss,
            (yi * sr - yr * si) * ss};
}

} // namespace

Complex ZwikkerKostenF(double r)
{
    if (r < SeriesLimit)
        return PanelF(r);
    const FastTables& t = Tables();
    const double w = 1 / r;
    int terms = 1;
    while (r < t.enough[terms])
        ++terms;
    double re = 0, im = 0;
    for (int k = terms - 1; k >= 0; --k) {
        re = (re + t.inverseRe[k]) * w;
        im = (im + t.inverseIm[k]) * w;
    }
    return {re, im};
}

void CylinderLineRatios(const AirProperties& air, const numerics::Lanes& VUM_RESTRICT stokes,
                        LineRatioLanes& VUM_RESTRICT out)
{
    numerics::Lanes thermal;
    for (int i = 0; i < numerics::LaneCount; ++i)
        thermal[i] = air.prandtlRoot * stokes[i];
    numerics::ComplexLanes fv, ft;
    FastF(stokes, fv);
    FastF(thermal, ft);
    const double g1 = air.heatRatio - 1;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const RatioParts r = Ratios(g1, fv.re[i], fv.im[i], ft.re[i], ft.im[i]);
        out.sigma.re[i] = r.sr;
        out.sigma.im[i] = r.si;
        out.zeta.re[i] = r.zr;
        out.zeta.im[i] = r.zi;
        out.inverseZeta.re[i] = r.izr;
        out.inverseZeta.im[i] = r.izi;
    }
}

LineRatios CylinderLineRatios(const AirProperties& air, double stokes)
{
    const Complex fv = ZwikkerKostenF(stokes), ft = ZwikkerKostenF(air.prandtlRoot * stokes);
    const RatioParts r = Ratios(air.heatRatio - 1, fv.real(), fv.imag(), ft.real(), ft.imag());
    return {{r.sr, r.si}, {r.zr, r.zi}};
}

LineConstants CylinderLine(const AirProperties& air, double radius, double omega, bool losses,
                           double bendFactor)
{
    const double area = Pi * radius * radius;
    const double rho = air.density, c = air.soundSpeed;
    const double root = std::sqrt(bendFactor);
    if (!losses)
        return {Complex(0, root * omega / c), Complex(root * rho * c / area, 0)};
    const LineRatios r = CylinderLineRatios(air, radius * std::sqrt(omega * rho / air.viscosity));
    return {Complex(0, root * omega / c) * r.sigma, (root * rho * c / area) * r.zeta};
}

} // namespace vum::acoustics
