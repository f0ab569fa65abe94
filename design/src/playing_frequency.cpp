// The playing frequency: a coarse scan to count the resonances, then Newton's method on the
// derivative of a quantity that is least at the extremum and nearly quadratic around it.
#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <complex>
#include <design/playing_frequency.h>
#include <formats/library_error.h>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace design {
namespace {

constexpr double ScanStepsPerOctave = 24;
// The derivatives' differences, relative to the frequency: far below a resonance's width, far
// above the rounding of |Z|.
constexpr double DifferenceStep = 1e-6;
// Newton's method stops when its step is below 2^(1 - Digits) of the frequency.
constexpr int Digits = 30;
constexpr std::uintmax_t MostIterations = 40;
constexpr double HighestFrequency = 100000; // the library's

std::vector<std::complex<double>> ImpedanceAt(VUMHandle circuit,
                                              const std::vector<double>& frequencies,
                                              int threads)
{
    const int count = static_cast<int>(frequencies.size());
    const VUMHandle curve = VUMInputImpedanceAt(circuit, frequencies.data(), count, threads);
    const VUMHandle value = curve != nullptr ? VUMGetValue(curve) : nullptr;
    std::vector<VUMTriple> points(frequencies.size());
    if (value == nullptr || VUMGetTriples(value, points.data(), count) != count)
        throw std::runtime_error(format::LibraryError());
    std::vector<std::complex<double>> impedances;
    impedances.reserve(points.size());
    for (const VUMTriple& point : points)
        impedances.emplace_back(point.re, point.im);
    return impedances;
}

// Least at the extremum and smooth through it, even where |Z| is sharp or, without losses,
// unbounded: |1/Z|^2 at a peak, where 1/Z is nearly linear in frequency; |Z|^2 at a minimum.
double Smallness(std::complex<double> impedance, format::SoundingExtremum extremum)
{
    if (extremum == format::SoundingExtremum::Minimum)
        return std::norm(impedance);
    return std::isinf(impedance.real()) ? 0 : 1 / std::norm(impedance);
}

std::vector<double> SmallnessAt(VUMHandle circuit, const std::vector<double>& frequencies,
                                const ResonanceSearch& search)
{
    std::vector<double> values;
    for (const std::complex<double>& z : ImpedanceAt(circuit, frequencies, search.Threads))
        values.push_back(Smallness(z, search.Extremum));
    return values;
}

std::vector<double> ScanFrequencies(const ResonanceSearch& search)
{
    const double start = std::max(search.Lowest, search.Target / (8.0 * search.Register));
    const double end = std::min(2 * search.Target, HighestFrequency);
    std::vector<double> frequencies;
    if (!(start > 0) || !(end > start))
        return frequencies;
    const int steps = static_cast<int>(std::ceil(std::log2(end / start) * ScanStepsPerOctave));
    for (int k = 0; k <= steps; ++k)
        frequencies.push_back(start * std::pow(end / start, static_cast<double>(k) / steps));
    return frequencies;
}

// The vertex of the parabola through three points, kept within the outer two.
double Vertex(const double* f, const double* s)
{
    const double a = (f[1] - f[0]) * (s[1] - s[2]);
    const double b = (f[1] - f[2]) * (s[1] - s[0]);
    const double denominator = a - b;
    if (denominator == 0)
        return f[1];
    const double vertex = f[1] - 0.5 * ((f[1] - f[0]) * a - (f[1] - f[2]) * b) / denominator;
    return std::clamp(vertex, f[0], f[2]);
}

} // namespace

std::optional<double> PlayingFrequency(VUMHandle circuit, const ResonanceSearch& search)
{
    const std::vector<double> scan = ScanFrequencies(search);
    if (scan.size() < 3)
        return std::nullopt;
    const std::vector<double> s = SmallnessAt(circuit, scan, search);
    int seen = 0;
    std::size_t found = 0;
    for (std::size_t k = 1; k + 1 < scan.size() && found == 0; ++k)
        if (s[k] < s[k - 1] && s[k] <= s[k + 1] && ++seen == search.Register)
            found = k;
    if (found == 0)
        return std::nullopt;

    const double low = scan[found - 1], high = scan[found + 1];
    const auto slopes = [&](double f) {
        const double h = f * DifferenceStep;
        const std::vector<double> v = SmallnessAt(circuit, {f - h, f, f + h}, search);
        return std::make_tuple((v[2] - v[0]) / (2 * h), (v[2] - 2 * v[1] + v[0]) / (h * h));
    };
    std::uintmax_t iterations = MostIterations;
    try {
        return boost::math::tools::newton_raphson_iterate(
            slopes, Vertex(&scan[found - 1], &s[found - 1]), low, high, Digits, iterations);
    } catch (const boost::math::evaluation_error&) {
        // Newton's method found no zero of the slope where the extremum must lie: the least
        // value there by Brent's method instead, one frequency at a time.
        iterations = MostIterations * 2;
        return boost::math::tools::brent_find_minima(
                   [&](double f) { return SmallnessAt(circuit, {f}, search)[0]; }, low, high,
                   Digits, iterations)
            .first;
    }
}

} // namespace design
