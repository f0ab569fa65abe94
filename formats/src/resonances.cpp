// Peaks and minima of an impedance curve, interpolated on the quadratic through the nearest
// three samples of the admittance (or the impedance); see resonances.h for the method.
#include <algorithm>
#include <cmath>
#include <formats/resonances.h>
#include <limits>

namespace format {

namespace {

using Complex = std::complex<double>;

// The curve w sampled at increasing frequencies, read between the samples on quadratics.
class Interpolant
{
public:
    Interpolant(const std::vector<double>& frequencies, std::vector<Complex> samples)
        : F(frequencies), W(std::move(samples))
    {
    }

    std::size_t Size() const { return W.size(); }
    double Frequency(std::size_t i) const { return F[i]; }
    double Modulus(std::size_t i) const { return std::abs(W[i]); }

    // The quadratic through the samples centre - 1, centre and centre + 1, at x (Newton form).
    Complex At(std::size_t centre, double x) const
    {
        const double f0 = F[centre - 1], f1 = F[centre], f2 = F[centre + 1];
        const Complex d01 = (W[centre] - W[centre - 1]) / (f1 - f0);
        const Complex d12 = (W[centre + 1] - W[centre]) / (f2 - f1);
        const Complex d012 = (d12 - d01) / (f2 - f0);
        return W[centre - 1] + (x - f0) * (d01 + (x - f1) * d012);
    }

    // The interpolant at x, on the quadratic centred on the nearest interior sample.
    Complex At(double x) const
    {
        const auto above = std::lower_bound(F.begin(), F.begin() + Size(), x);
        std::size_t nearest = std::size_t(above - F.begin());
        if (nearest == Size() || (nearest > 0 && x - F[nearest - 1] < F[nearest] - x))
            nearest = nearest == 0 ? 0 : nearest - 1;
        return At(std::clamp<std::size_t>(nearest, 1, Size() - 2), x);
    }

private:
    const std::vector<double>& F;
    std::vector<Complex> W;
};

// Where |w| is least on the quadratic around sample i: golden-section search over its two
// neighbouring intervals.
double LeastModulus(const Interpolant& w, std::size_t i)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = w.Frequency(i - 1), b = w.Frequency(i + 1);
    const auto modulus = [&](double x) { return std::abs(w.At(i, x)); };
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double mc = modulus(c), md = modulus(d);
    for (int step = 0; step < 200 && b - a > 1e-12 * (std::abs(a) + std::abs(b)); ++step) {
        if (mc < md) {
            b = d, d = c, md = mc;
            c = b - ratio * (b - a), mc = modulus(c);
        } else {
            a = c, c = d, mc = md;
            d = a + ratio * (b - a), md = modulus(d);
        }
    }
    return (a + b) / 2;
}

// The frequency on one side of the resonance at x (direction -1: below, +1: above) where |w|
// reaches level, or NaN when |w| turns down again or the curve ends before.
double LevelCrossing(const Interpolant& w, double x, double least, double level, int direction)
{
    const long n = long(w.Size());
    long j = 0; // the first sample beyond x in the direction
    while (j < n && w.Frequency(std::size_t(j)) <= x)
        ++j;
    if (direction < 0)
        --j;
    double inner = x, innerModulus = least;
    for (; 0 <= j && j < n; j += direction) {
        const double modulus = w.Modulus(std::size_t(j));
        if (modulus >= level) {
            double lo = inner, hi = w.Frequency(std::size_t(j));
            for (int step = 0; step < 100; ++step) {
                const double mid = (lo + hi) / 2;
                if (mid == lo || mid == hi)
                    return mid; // no double lies between: every further step would give mid
                (std::abs(w.At(mid)) < level ? lo : hi) = mid;
            }
            return (lo + hi) / 2;
        }
        if (modulus < innerModulus)
            break; // the next resonance begins before this one has fallen that far
        inner = w.Frequency(std::size_t(j)), innerModulus = modulus;
    }
    return std::nan("");
}

double QualityFactor(double x, double below, double above)
{
    double width = above - below;
    if (std::isnan(below))
        width = 2 * (above - x);
    if (std::isnan(above))
        width = 2 * (x - below);
    return x / width; // NaN stays NaN
}

// The dips of |w| at interior samples, each refined on the interpolant.
void AddDips(const std::vector<double>& frequencies, std::vector<Complex> samples,
             ResonanceKind kind, std::vector<Resonance>& resonances)
{
    const Interpolant w(frequencies, std::move(samples));
    for (std::size_t i = 1; i + 1 < w.Size(); ++i) {
        if (!(w.Modulus(i) < w.Modulus(i - 1) && w.Modulus(i) <= w.Modulus(i + 1)))
            continue;
        const double x = LeastModulus(w, i);
        const double least = std::min(std::abs(w.At(i, x)), w.Modulus(i));
        const double level = std::sqrt(2.0) * least;
        const double q = QualityFactor(x, LevelCrossing(w, x, least, level, -1),
                                       LevelCrossing(w, x, least, level, +1));
        const double magnitude =
            kind == ResonanceKind::Peak
                ? (least > 0 ? 1 / least : std::numeric_limits<double>::infinity())
                : least;
        resonances.push_back({kind, x, magnitude, q, {}, std::nan(""), std::nan("")});
    }
}

} // namespace

std::vector<Resonance> FindResonances(const std::vector<double>& frequencies,
                                      const std::vector<std::complex<double>>& impedances,
                                      const ResonanceOptions& options)
{
    const std::size_t n = std::min(frequencies.size(), impedances.size());
    std::vector<Resonance> resonances;
    if (n < 3)
        return resonances;
    std::vector<Complex> admittances(n);
    for (std::size_t i = 0; i < n; ++i)
        admittances[i] = 1.0 / impedances[i];
    AddDips(frequencies, std::move(admittances), ResonanceKind::Peak, resonances);
    if (options.Minima)
        AddDips(frequencies, {impedances.begin(), impedances.begin() + n}, ResonanceKind::Minimum,
                resonances);
    std::stable_sort(
        resonances.begin(), resonances.end(),
        [](const Resonance& a, const Resonance& b) { return a.Frequency < b.Frequency; });

    const auto firstPeak =
        std::find_if(resonances.begin(), resonances.end(),
                     [](const Resonance& r) { return r.Kind == ResonanceKind::Peak; });
    for (Resonance& resonance : resonances) {
        resonance.Note = NearestNote(resonance.Frequency, options.A4);
        if (firstPeak == resonances.end())
            continue;
        resonance.Ratio = resonance.Frequency / firstPeak->Frequency;
        resonance.RatioCents = CentsFromNearestHarmonic(resonance.Ratio);
    }
    return resonances;
}

} // namespace format
