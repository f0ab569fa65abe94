// Peaks and minima of an impedance curve, interpolated on the quadratic through the nearest
// three samples of the admittance (or the impedance); see resonances.h for the method.
#include <algorithm>
#include <cmath>
#include <formats/resonances.h>
#include <limits>
#include <optional>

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
    Complex Sample(std::size_t i) const { return W[i]; }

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

// Where modulus(x) is least between a and b: golden-section search.
template <class Modulus> double LeastModulus(const Modulus& modulus, double a, double b)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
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

// Where |w| is least on the quadratic around sample i, over its two neighbouring intervals.
double LeastModulus(const Interpolant& w, std::size_t i)
{
    return LeastModulus([&](double x) { return std::abs(w.At(i, x)); }, w.Frequency(i - 1),
                        w.Frequency(i + 1));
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

// A quadratic in the frequency, A + B t + C t^2 with t = (x - Centre) / Scale.
struct Quadratic
{
    double Centre, Scale;
    Complex A, B, C;
    Complex At(double x) const
    {
        const double t = (x - Centre) / Scale;
        return A + t * (B + t * C);
    }
};

double Determinant(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The quadratic fitted to the samples first..last by least squares, each weighted by 1/|w|.
Quadratic FittedQuadratic(const Interpolant& w, std::size_t first, std::size_t centre,
                          std::size_t last)
{
    Quadratic q{w.Frequency(centre), (w.Frequency(last) - w.Frequency(first)) / 2, {}, {}, {}};
    double normal[3][3] = {};
    Complex right[3] = {};
    for (std::size_t j = first; j <= last; ++j) {
        const double t = (w.Frequency(j) - q.Centre) / q.Scale;
        const double weight = w.Modulus(j) > 0 ? 1 / (w.Modulus(j) * w.Modulus(j)) : 1;
        const double powers[3] = {1, t, t * t};
        for (int k = 0; k < 3; ++k) {
            for (int l = 0; l < 3; ++l)
                normal[k][l] += weight * powers[k] * powers[l];
            right[k] += weight * powers[k] * w.Sample(j);
        }
    }
    // Cramer's rule, for the real and imaginary parts at once.
    const double determinant = Determinant(normal);
    Complex solution[3];
    for (int column = 0; column < 3; ++column) {
        double re[3][3], im[3][3];
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l) {
                re[k][l] = l == column ? right[k].real() : normal[k][l];
                im[k][l] = l == column ? right[k].imag() : normal[k][l];
            }
        solution[column] = Complex(Determinant(re), Determinant(im)) / determinant;
    }
    q.A = solution[0], q.B = solution[1], q.C = solution[2];
    return q;
}

// Whether the dip of |w| at sample i rises by sqrt 2 (3 dB) on each side before it falls below
// its depth, where a deeper dip lies; a side the range ends on need not, but one side must.
bool StandsOut(const Interpolant& w, std::size_t i, double level)
{
    int risen = 0;
    for (const long direction : {-1L, 1L}) {
        for (long j = long(i) + direction; 0 <= j && j < long(w.Size()); j += direction) {
            if (w.Modulus(std::size_t(j)) >= level) {
                ++risen;
                break;
            }
            if (w.Modulus(std::size_t(j)) < w.Modulus(i))
                return false;
        }
    }
    return risen > 0;
}

constexpr std::size_t CorePoints = 3;

// The samples of first..last within CorePoints of sample i.
std::pair<std::size_t, std::size_t> Near(std::size_t i, std::pair<std::size_t, std::size_t> range)
{
    return {std::max(range.first, i - std::min(i, CorePoints)),
            std::min(range.second, i + CorePoints)};
}

// Where |w| reaches level beside the dip at sample i (direction -1: below, +1: above), on the
// quadratic fitted around the first sample that reaches it; NaN when none does.
double MeasuredCrossing(const Interpolant& w, std::size_t i, double level, long direction)
{
    const long n = long(w.Size());
    long j = long(i) + direction;
    while (0 <= j && j < n && w.Modulus(std::size_t(j)) < level)
        j += direction;
    if (j < 0 || j >= n)
        return std::nan("");
    const auto [first, last] = Near(std::size_t(j), {0, w.Size() - 1});
    const Quadratic q = FittedQuadratic(w, first, std::size_t(j), last);
    double inner = w.Frequency(std::size_t(j - direction)), outer = w.Frequency(std::size_t(j));
    const long beyond = j + direction;
    if (std::abs(q.At(outer)) < level && 0 <= beyond && beyond < n)
        outer = w.Frequency(std::size_t(beyond));
    if (std::abs(q.At(inner)) >= level || std::abs(q.At(outer)) < level)
        return w.Frequency(std::size_t(j)); // the fit does not cross between: the sample's own
    for (int step = 0; step < 100 && inner != outer; ++step) {
        const double mid = (inner + outer) / 2;
        (std::abs(q.At(mid)) < level ? inner : outer) = mid;
    }
    return (inner + outer) / 2;
}

// The samples around i where |w| stays below level, with `beyond` more on each side.
std::pair<std::size_t, std::size_t> Band(const Interpolant& w, std::size_t i, double level,
                                         std::size_t beyond)
{
    std::size_t first = i, last = i;
    while (first > 0 && w.Modulus(first - 1) < level)
        --first;
    while (last + 1 < w.Size() && w.Modulus(last + 1) < level)
        ++last;
    return {first - std::min(first, beyond), std::min(last + beyond, w.Size() - 1)};
}

// The dip of a measured curve at sample i, or nothing when it is noise. Its place and depth
// come from the samples within 1 dB of it and two more on each side, at most CorePoints on
// each, where even a broad, leaning peak is close to a quadratic; its width likewise from the
// samples around each side's -3 dB point.
std::optional<Resonance> MeasuredDip(const Interpolant& w, std::size_t i, ResonanceKind kind)
{
    const double halfPower = std::sqrt(2.0) * w.Modulus(i);
    if (!StandsOut(w, i, halfPower))
        return std::nullopt;
    const auto [first, last] = Near(i, Band(w, i, std::pow(10.0, 1 / 20.0) * w.Modulus(i), 2));
    const Quadratic core = FittedQuadratic(w, first, i, last);
    const double x = LeastModulus([&](double f) { return std::abs(core.At(f)); },
                                  w.Frequency(first), w.Frequency(last));
    const double least = std::abs(core.At(x));
    const double level = std::sqrt(2.0) * least;
    const double q3dB =
        QualityFactor(x, MeasuredCrossing(w, i, level, -1), MeasuredCrossing(w, i, level, +1));
    const double magnitude = kind == ResonanceKind::Peak ? 1 / least : least;
    return Resonance{kind, x, magnitude, q3dB, {}, std::nan(""), std::nan("")};
}

// The dips of |w| at interior samples, each refined on the interpolant.
void AddDips(const std::vector<double>& frequencies, std::vector<Complex> samples,
             ResonanceKind kind, bool measured, std::vector<Resonance>& resonances)
{
    const Interpolant w(frequencies, std::move(samples));
    for (std::size_t i = 1; i + 1 < w.Size(); ++i) {
        if (!(w.Modulus(i) < w.Modulus(i - 1) && w.Modulus(i) <= w.Modulus(i + 1)))
            continue;
        if (measured) {
            if (const std::optional<Resonance> dip = MeasuredDip(w, i, kind))
                resonances.push_back(*dip);
            continue;
        }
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
    AddDips(frequencies, std::move(admittances), ResonanceKind::Peak, options.Measured, resonances);
    if (options.Minima)
        AddDips(frequencies, {impedances.begin(), impedances.begin() + n}, ResonanceKind::Minimum,
                options.Measured, resonances);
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
