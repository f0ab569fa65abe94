// Cone transfer matrix in the τ/sinc/g form, which has no division by L or by r2 − r1.
#include "acoustics/cone_transfer.h"

#include "acoustics/vector_math.h"
#include "base/pi.h"

#include <cmath>

namespace vum::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr Complex J(0, 1);
constexpr double SmallArgument = 0.05; // |z| below which sinc and g are taken from their series

TransferMatrix Transfer(const ConeConstants& cone, Complex z, Complex zeta, Complex inverseZeta)
{
    Complex cosine, sine, sinc, g;
    if (std::abs(z) < SmallArgument) {
        const Complex z2 = z * z;
        cosine = std::cos(z);
        sine = std::sin(z);
        sinc = 1.0 - z2 / 6.0 + z2 * z2 / 120.0;
        g = z * (1.0 / 3 - z2 / 30.0 + z2 * z2 / 840.0);
    } else {
        // Everything multiplied by 2e^{−jz}; |E| ≤ 1 because Im z ≤ 0.
        const Complex e = std::exp(-2.0 * J * z);
        const Complex inverse = 1.0 / z;
        cosine = 1.0 + e;
        sine = -J * (1.0 - e);
        sinc = sine * inverse;
        g = (sinc - cosine) * inverse;
    }
    TransferMatrix t;
    t.a = cone.ratio * cosine - cone.tau1 * sinc;
    t.b = J * zeta * cone.series * sine;
    t.c = J * inverseZeta * cone.shunt * (sine + cone.tau1 * cone.tau2 * g);
    t.d = cone.inverseRatio * cosine + cone.tau2 * sinc;
    return t;
}

} // namespace

ConeConstants::ConeConstants(const ConeGeometry& cone, double rhoC)
    : length(cone.length), ratio(cone.r2 / cone.r1), inverseRatio(cone.r1 / cone.r2),
      tau1((cone.r2 - cone.r1) / cone.r1), tau2((cone.r2 - cone.r1) / cone.r2),
      series(rhoC / (Pi * cone.r1 * cone.r2)), shunt(Pi * cone.r1 * cone.r2 / rhoC)
{
}

TransferMatrix ConeTransfer(const ConeGeometry& cone, Complex kTilde, Complex zeta, double rhoC)
{
    return Transfer(ConeConstants(cone, rhoC), kTilde * cone.length, zeta, 1.0 / zeta);
}

void ConeTransfer(const ConeConstants& cone, const ComplexLanes& z, const ComplexLanes& zeta,
                  const ComplexLanes& inverseZeta, TransferLanes& t)
{
    // E = e^{−2jz} = e^{2·Im z}·(cos 2Re z − j·sin 2Re z).
    Lanes twiceIm, twiceRe, magnitude, sin2, cos2;
    bool small = false;
    for (int i = 0; i < LaneCount; ++i) {
        twiceIm.v[i] = 2 * z.im.v[i];
        twiceRe.v[i] = 2 * z.re.v[i];
        small |= z.re.v[i] * z.re.v[i] + z.im.v[i] * z.im.v[i] < SmallArgument * SmallArgument;
    }
    ExpSinCos(twiceIm, twiceRe, magnitude, sin2, cos2);
    const double tau12 = cone.tau1 * cone.tau2;
    for (int i = 0; i < LaneCount; ++i) {
        const double er = magnitude.v[i] * cos2.v[i], ei = -magnitude.v[i] * sin2.v[i];
        const double cr = 1 + er, ci = ei;        // 1 + E
        const double sr = -ei, si = er - 1;       // −j·(1 − E)
        const double zr = z.re.v[i], zi = z.im.v[i];
        const double n = 1 / (zr * zr + zi * zi); // 1/z = (zr − j·zi)·n
        const double ir = zr * n, ii = -zi * n;
        const double scr = sr * ir - si * ii, sci = sr * ii + si * ir; // sinc
        const double dr = scr - cr, di = sci - ci;
        const double gr = dr * ir - di * ii, gi = dr * ii + di * ir; // g
        t.a.re.v[i] = cone.ratio * cr - cone.tau1 * scr;
        t.a.im.v[i] = cone.ratio * ci - cone.tau1 * sci;
        t.d.re.v[i] = cone.inverseRatio * cr + cone.tau2 * scr;
        t.d.im.v[i] = cone.inverseRatio * ci + cone.tau2 * sci;
        // B = j·ζ·series·sine, C = j·(1/ζ)·shunt·(sine + τ1τ2·g).
        const double br = zeta.re.v[i] * sr - zeta.im.v[i] * si;
        const double bi = zeta.re.v[i] * si + zeta.im.v[i] * sr;
        t.b.re.v[i] = -cone.series * bi;
        t.b.im.v[i] = cone.series * br;
        const double hr = sr + tau12 * gr, hi = si + tau12 * gi;
        const double qr = inverseZeta.re.v[i] * hr - inverseZeta.im.v[i] * hi;
        const double qi = inverseZeta.re.v[i] * hi + inverseZeta.im.v[i] * hr;
        t.c.re.v[i] = -cone.shunt * qi;
        t.c.im.v[i] = cone.shunt * qr;
    }
    if (!small)
        return;
    for (int i = 0; i < LaneCount; ++i) {
        const Complex zi(z.re.v[i], z.im.v[i]);
        if (std::abs(zi) >= SmallArgument)
            continue;
        const TransferMatrix m = Transfer(cone, zi, {zeta.re.v[i], zeta.im.v[i]},
                                          {inverseZeta.re.v[i], inverseZeta.im.v[i]});
        t.a.re.v[i] = m.a.real();
        t.a.im.v[i] = m.a.imag();
        t.b.re.v[i] = m.b.real();
        t.b.im.v[i] = m.b.imag();
        t.c.re.v[i] = m.c.real();
        t.c.im.v[i] = m.c.imag();
        t.d.re.v[i] = m.d.real();
        t.d.im.v[i] = m.d.imag();
    }
}

double LogMeanRadius(double r1, double r2)
{
    if (r1 == r2)
        return r1;
    return (r2 - r1) / std::log1p((r2 - r1) / r1);
}

} // namespace vum::acoustics
