// The cone's transfer matrix, [p1; U1] = T·[p2; U2], from the spherical waves
// p = (p⁺·e^{−jkx} + p⁻·e^{+jkx})/x about the apex (Benade 1988; Caussé, Kergomard & Lurton
// 1984; Chaigne & Kergomard 2016; acoustics.md §3.1). With τ1 = (r2 − r1)/r1,
// τ2 = (r2 − r1)/r2, z = k̃L, sinc z = sin z/z and g(z) = (sin z − z·cos z)/z²:
//   A = (r2/r1)·cos z − τ1·sinc z
//   B = j·(ρc/(π·r1·r2))·ζ·sin z
//   C = j·(π·r1·r2/(ρc))·(1/ζ)·(sin z + τ1·τ2·g(z))
//   D = (r1/r2)·cos z + τ2·sinc z
// This form divides neither by L nor by r2 − r1; all four are scaled by 2e^{−jz}.
#include "acoustics/cone_transfer.h"

#include "numerics/vector_math.h"
#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {
namespace {

// Above this bound the direct form of g loses some digits: at |z| = 0.05, sinc z − cos z is only
// about 8e-4, a difference of two numbers near 1. At z = 0 it would be 0/0.
constexpr double SmallArgument = 0.05; // |z| below which sinc and g are taken from their series

// The parts of the matrix that depend on z: cos z, sin z, sinc z and g(z), all multiplied by
// 2e^{−jz} (|E| ≤ 1 since Im z ≤ 0) or, where |z| is small, unscaled from their series.
struct TrigonometricLanes
{
    numerics::ComplexLanes cosine, sine, sinc, g;
};

// The matrix entries per lane.
struct TransferLanes
{
    numerics::ComplexLanes a, b, c, d;
};

// Σ c_k·(w²)^k for five coefficients, w² = w2r + j·w2i.
VUM_LANE_INLINE void PolynomialInSquare(const double (&c)[5], double w2r, double w2i, double& re, double& im)
{
    // Horner's scheme from the highest coefficient down; the coefficients are real, so each is
    // added to the real part alone.
    re = c[4];
    im = 0;
    for (int k = 3; k >= 0; --k) {
        // The new real part waits in r because the next line still needs the old one.
        const double r = re * w2r - im * w2i + c[k];
        im = re * w2i + im * w2r;
        re = r;
    }
}

VUM_LANE_INLINE void TrigonometricParts(const numerics::ComplexLanes& VUM_RESTRICT z,
                                        TrigonometricLanes& VUM_RESTRICT t)
{
    // E = e^{−2jz} = e^{2·Im z}·(cos 2Re z − j·sin 2Re z).
    numerics::Lanes twiceIm, twiceRe, magnitude, sin2, cos2;
    bool anySmall = false;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        twiceIm.v[i] = 2 * z.im.v[i];
        twiceRe.v[i] = 2 * z.re.v[i];
        anySmall |= z.re.v[i] * z.re.v[i] + z.im.v[i] * z.im.v[i] < SmallArgument * SmallArgument;
    }
    numerics::ExpSinCos(twiceIm, twiceRe, magnitude, sin2, cos2);
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double er = magnitude.v[i] * cos2.v[i], ei = -magnitude.v[i] * sin2.v[i];
        const double cr = 1 + er, ci = ei;        // 1 + E
        const double sr = -ei, si = er - 1;       // −j·(1 − E)
        const double zr = z.re.v[i], zi = z.im.v[i];
        const double n = 1 / (zr * zr + zi * zi); // 1/z = (zr − j·zi)·n
        const double ir = zr * n, ii = -zi * n;
        const double scr = sr * ir - si * ii, sci = sr * ii + si * ir;
        const double dr = scr - cr, di = sci - ci;
        t.cosine.re.v[i] = cr;
        t.cosine.im.v[i] = ci;
        t.sine.re.v[i] = sr;
        t.sine.im.v[i] = si;
        t.sinc.re.v[i] = scr;
        t.sinc.im.v[i] = sci;
        t.g.re.v[i] = dr * ir - di * ii;
        t.g.im.v[i] = dr * ii + di * ir;
    }
    if (!anySmall)
        return;
    // Taylor series to z⁸ (|z| < 0.05: the next terms are below 1e-19), lane by lane in real
    // arithmetic so that the loop vectorises; the lanes with larger |z| keep the scaled form.
    static constexpr double sincSeries[] = {1, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880};
    static constexpr double cosineSeries[] = {1, -1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320};
    static constexpr double gSeries[] = {1.0 / 3, -1.0 / 30, 1.0 / 840, -1.0 / 45360, 0};
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double zr = z.re.v[i], zi = z.im.v[i];
        const double w2r = zr * zr - zi * zi, w2i = 2 * zr * zi;
        double sincR, sincI, cosR, cosI, gR, gI;
        PolynomialInSquare(sincSeries, w2r, w2i, sincR, sincI);
        PolynomialInSquare(cosineSeries, w2r, w2i, cosR, cosI);
        PolynomialInSquare(gSeries, w2r, w2i, gR, gI);
        if (zr * zr + zi * zi < SmallArgument * SmallArgument) {
            t.cosine.re.v[i] = cosR;
            t.cosine.im.v[i] = cosI;
            t.sine.re.v[i] = zr * sincR - zi * sincI;
            t.sine.im.v[i] = zr * sincI + zi * sincR;
            t.sinc.re.v[i] = sincR;
            t.sinc.im.v[i] = sincI;
            t.g.re.v[i] = zr * gR - zi * gI;
            t.g.im.v[i] = zr * gI + zi * gR;
        }
    }
}

VUM_LANE_INLINE void Matrices(const ConeConstants& cone, const numerics::ComplexLanes& VUM_RESTRICT z,
                              const numerics::ComplexLanes& VUM_RESTRICT zeta,
                              const numerics::ComplexLanes& VUM_RESTRICT inverseZeta,
                              TransferLanes& VUM_RESTRICT t)
{
    TrigonometricLanes parts;
    TrigonometricParts(z, parts);
    const double tau12 = cone.tau1 * cone.tau2;
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double cr = parts.cosine.re.v[i], ci = parts.cosine.im.v[i];
        const double sr = parts.sine.re.v[i], si = parts.sine.im.v[i];
        const double scr = parts.sinc.re.v[i], sci = parts.sinc.im.v[i];
        t.a.re.v[i] = cone.ratio * cr - cone.tau1 * scr;
        t.a.im.v[i] = cone.ratio * ci - cone.tau1 * sci;
        t.d.re.v[i] = cone.inverseRatio * cr + cone.tau2 * scr;
        t.d.im.v[i] = cone.inverseRatio * ci + cone.tau2 * sci;
        // B = j·ζ·series·sine, C = j·(1/ζ)·shunt·(sine + τ1τ2·g).
        const double br = zeta.re.v[i] * sr - zeta.im.v[i] * si;
        const double bi = zeta.re.v[i] * si + zeta.im.v[i] * sr;
        t.b.re.v[i] = -cone.series * bi;
        t.b.im.v[i] = cone.series * br;
        const double hr = sr + tau12 * parts.g.re.v[i], hi = si + tau12 * parts.g.im.v[i];
        const double qr = inverseZeta.re.v[i] * hr - inverseZeta.im.v[i] * hi;
        const double qi = inverseZeta.re.v[i] * hi + inverseZeta.im.v[i] * hr;
        t.c.re.v[i] = -cone.shunt * qi;
        t.c.im.v[i] = cone.shunt * qr;
    }
}

} // namespace

// Both radii must be nonzero, but the length may be 0 since nothing is divided by it. Radii of 10
// mm and 20 mm give ratio 2, inverseRatio 0.5, tau1 = 1 and tau2 = 0.5.
ConeConstants::ConeConstants(const ConeGeometry& cone, double rhoC)
    : length(cone.length), ratio(cone.r2 / cone.r1), inverseRatio(cone.r1 / cone.r2),
      tau1((cone.r2 - cone.r1) / cone.r1), tau2((cone.r2 - cone.r1) / cone.r2),
      series(rhoC / (Pi * cone.r1 * cone.r2)), shunt(Pi * cone.r1 * cone.r2 / rhoC)
{
}

void PropagateThroughCone(const ConeConstants& cone,
                          const numerics::ComplexLanes& VUM_RESTRICT z,
                          const numerics::ComplexLanes& VUM_RESTRICT zeta,
                          const numerics::ComplexLanes& VUM_RESTRICT inverseZeta,
                          numerics::ComplexLanes& VUM_RESTRICT p, numerics::ComplexLanes& VUM_RESTRICT u)
{
    TransferLanes t;
    Matrices(cone, z, zeta, inverseZeta, t);
    for (int i = 0; i < numerics::LaneCount; ++i) {
        const double pr = p.re.v[i], pi = p.im.v[i], ur = u.re.v[i], ui = u.im.v[i];
        p.re.v[i] = t.a.re.v[i] * pr - t.a.im.v[i] * pi + t.b.re.v[i] * ur - t.b.im.v[i] * ui;
        p.im.v[i] = t.a.re.v[i] * pi + t.a.im.v[i] * pr + t.b.re.v[i] * ui + t.b.im.v[i] * ur;
        u.re.v[i] = t.c.re.v[i] * pr - t.c.im.v[i] * pi + t.d.re.v[i] * ur - t.d.im.v[i] * ui;
        u.im.v[i] = t.c.re.v[i] * pi + t.c.im.v[i] * pr + t.d.re.v[i] * ui + t.d.im.v[i] * ur;
    }
}

// The mean of 1/r along a cone is ln(r2/r1)/(r2 − r1), and this is its reciprocal: radii 1 and 2
// give 1/ln 2 ≈ 1.443.
double LogMeanRadius(double r1, double r2)
{
    // Equal radii would give 0/0 below.
    if (r1 == r2)
        return r1;
    // log1p keeps its accuracy when the radii are nearly equal, where the logarithm of a rounded
    // r2/r1 would lose digits.
    return (r2 - r1) / std::log1p((r2 - r1) / r1);
}

} // namespace vum::acoustics
