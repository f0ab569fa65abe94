// The resonance finder against resonances known in closed form: the library's lossless
// cylinder and cone (ideal open end), and an analytic lossy line whose Q is exact.
#include <cmath>
#include <complex>
#include <formats/resonances.h>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vum/vum.h>

namespace format {
namespace {

using Complex = std::complex<double>;
const double Pi = std::acos(-1.0);

// Benade 1968 as given by Keefe 1984: c = 347.23 (1 + 0.00166 (T - 26.85)) m/s.
double SpeedOfSound(double celsius)
{
    return 347.23 * (1 + 0.00166 * (celsius - 26.85));
}

struct Curve
{
    std::vector<double> Frequencies;
    std::vector<Complex> Impedances;
};

// The library's lossless input impedance of one element ended by an ideal open end (p = 0),
// 10 to 1800 Hz in steps of 2 Hz.
Curve LosslessCurve(const std::string& prototype, const std::string& geometry, double celsius)
{
    EXPECT_NE(VUMRootObject(), nullptr);
    const VUMHandle simulator = VUMCreateSimulator("test", "FrequencyDomain", "MultiModal");
    const VUMHandle bore = VUMCreateElement(simulator, "Bore", prototype.c_str());
    const VUMHandle end = VUMCreateElement(simulator, "End", "TerminationModel");
    std::ostringstream settings;
    settings << "Losses = 0; Temperature = " << celsius << "; End.termination = Reflecting; "
             << geometry;
    EXPECT_NE(VUMSetParameter(simulator, settings.str().c_str()), nullptr)
        << VUMGetLastErrorMessage();
    const VUMHandle circuit = VUMCreateCircuit(simulator, "Main");
    VUMAppendReference(circuit, bore);
    VUMAppendReference(circuit, end);
    const VUMHandle value = VUMGetValue(VUMInputImpedance(circuit));
    Curve curve;
    for (int i = 0; i < VUMGetLength(value); ++i) {
        const VUMTriple point = VUMGetTriple(value, i);
        curve.Frequencies.push_back(point.frequency);
        curve.Impedances.emplace_back(point.re, point.im);
    }
    VUMDestroySimulator(simulator);
    EXPECT_EQ(curve.Frequencies.size(), 896u);
    return curve;
}

std::vector<double> PeakFrequencies(const Curve& curve)
{
    std::vector<double> peaks;
    for (const Resonance& r : FindResonances(curve.Frequencies, curve.Impedances))
        peaks.push_back(r.Frequency);
    return peaks;
}

TEST(Resonances, LosslessClosedOpenCylinderPeaksAtOddMultiplesOfTheQuarterWave)
{
    struct Case
    {
        double LengthCm, Celsius;
    };
    for (const Case c : {Case{60, 20}, Case{60, 30}, Case{37.3, 20}}) {
        const Curve curve = LosslessCurve(
            "Cylinder", "Bore.length = " + std::to_string(c.LengthCm) + "; Bore.radius = 0.75",
            c.Celsius);
        const double quarterWave = SpeedOfSound(c.Celsius) / (4 * c.LengthCm / 100);
        std::vector<double> expected;
        for (int n = 1; (2 * n - 1) * quarterWave < 1800; ++n)
            expected.push_back((2 * n - 1) * quarterWave);
        const std::vector<double> peaks = PeakFrequencies(curve);
        ASSERT_EQ(peaks.size(), expected.size()) << c.LengthCm << " cm";
        for (std::size_t i = 0; i < peaks.size(); ++i)
            EXPECT_NEAR(peaks[i], expected[i], 0.01) << c.LengthCm << " cm, peak " << i;
    }
}

// Roots of tan(kL) = -k x1 (a cone driven at its narrow end, x1 from the apex, ideal open wide
// end), the n-th lying between (n - 1/2) pi / L and n pi / L; found by bisection.
double ConeResonance(int n, double length, double apexDistance, double c)
{
    const auto g = [&](double k) {
        return std::sin(k * length) + k * apexDistance * std::cos(k * length);
    };
    double lo = (n - 0.5) * Pi / length, hi = n * Pi / length;
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2;
        (std::signbit(g(mid)) == std::signbit(g(lo)) ? lo : hi) = mid;
    }
    return (lo + hi) / 2 * c / (2 * Pi);
}

TEST(Resonances, LosslessConePeaksAtTheRootsOfItsResonanceCondition)
{
    const double length = 0.5, r1 = 0.005, r2 = 0.03;
    const double apexDistance = length * r1 / (r2 - r1);
    const Curve curve = LosslessCurve("Cone", "Bore.length = 50; Bore.r1 = 0.5; Bore.r2 = 3", 20);
    std::vector<double> expected;
    for (int n = 1;; ++n) {
        const double f = ConeResonance(n, length, apexDistance, SpeedOfSound(20));
        if (f > 1800)
            break;
        expected.push_back(f);
    }
    const std::vector<double> peaks = PeakFrequencies(curve);
    ASSERT_EQ(peaks.size(), expected.size());
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i], expected[i], 0.01) << "peak " << i;
}

// A closed-open line with a frequency-independent attenuation a (nepers per metre):
// Z = Zc tanh((a + j w / c) L). Its peaks lie exactly at the odd quarter-wave frequencies,
// |Z| = Zc coth(aL) there, its minima at the half-wave ones; since
// |tanh(x + jy)|^2 = (cosh 2x - cos 2y) / (cosh 2x + cos 2y), the half-power points are where
// cos 2y = C (1 - R) / (1 + R), C = cosh 2x, R = coth^2(x) / 2.
class LossyLine : public ::testing::Test
{
protected:
    static constexpr double Length = 0.6, Attenuation = 0.05, Zc = 2.0e6, C = 343.0;
    const double X = Attenuation * Length;

    Curve Sampled(double step) const
    {
        Curve curve;
        for (double f = 10; f <= 1800; f += step) {
            curve.Frequencies.push_back(f);
            curve.Impedances.push_back(Zc * std::tanh(Complex(X, 2 * Pi * f * Length / C)));
        }
        return curve;
    }
    // Steps drawn between 1 and 3 Hz, as a measurement's grid may fall, and each value times
    // 1 + e with e complex, of the standard deviation noise in each part.
    Curve Measured(unsigned seed, double noise) const
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> step(1, 3);
        std::normal_distribution<double> error(0, noise);
        Curve curve;
        for (double f = 10; f <= 1800; f += step(random)) {
            curve.Frequencies.push_back(f);
            const Complex z = Zc * std::tanh(Complex(X, 2 * Pi * f * Length / C));
            curve.Impedances.push_back(z * Complex(1 + error(random), error(random)));
        }
        return curve;
    }
    double HalfPowerBandwidth() const
    {
        const double cosh2x = std::cosh(2 * X);
        const double r = std::pow(1 / std::tanh(X), 2) / 2;
        const double delta = std::acos(-cosh2x * (1 - r) / (1 + r)); // in 2y
        return delta * C / (2 * Pi * Length);
    }
};

TEST_F(LossyLine, PeaksHeightsAndQualityFactorsMatchTheClosedForm)
{
    const Curve curve = Sampled(2);
    const std::vector<Resonance> peaks = FindResonances(curve.Frequencies, curve.Impedances);
    ASSERT_EQ(peaks.size(), 6u); // 143, 429, 715, 1000, 1286 and 1572 Hz
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const double f = (2 * i + 1) * C / (4 * Length);
        EXPECT_EQ(peaks[i].Kind, ResonanceKind::Peak);
        EXPECT_NEAR(peaks[i].Frequency, f, 0.01);
        EXPECT_NEAR(peaks[i].Magnitude, Zc / std::tanh(X), 1e-5 * Zc / std::tanh(X));
        EXPECT_NEAR(peaks[i].Q, f / HalfPowerBandwidth(), 1e-3 * f / HalfPowerBandwidth());
        EXPECT_NEAR(peaks[i].Ratio, 2 * i + 1, 1e-4);
        EXPECT_NEAR(peaks[i].RatioCents, 0, 0.05);
    }
}

TEST_F(LossyLine, MinimaAreListedOnlyWhenAskedFor)
{
    const Curve curve = Sampled(2);
    ResonanceOptions options;
    options.Minima = true;
    std::vector<double> minima;
    for (const Resonance& r : FindResonances(curve.Frequencies, curve.Impedances, options))
        if (r.Kind == ResonanceKind::Minimum) {
            minima.push_back(r.Frequency);
            EXPECT_NEAR(r.Magnitude, Zc * std::tanh(X), 1e-5 * Zc * std::tanh(X));
        }
    ASSERT_EQ(minima.size(), 6u);
    for (std::size_t i = 0; i < minima.size(); ++i)
        EXPECT_NEAR(minima[i], (i + 1) * C / (2 * Length), 0.01);
    for (const Resonance& r : FindResonances(curve.Frequencies, curve.Impedances))
        EXPECT_EQ(r.Kind, ResonanceKind::Peak);
}

TEST_F(LossyLine, AnUnevenGridFindsThePeaksAsWellAsAnEvenOne)
{
    const Curve curve = Measured(7, 0);
    const std::vector<Resonance> peaks = FindResonances(curve.Frequencies, curve.Impedances);
    ASSERT_EQ(peaks.size(), 6u);
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i].Frequency, (2 * i + 1) * C / (4 * Length), 0.05) << "peak " << i;
}

// With 1 % noise the half-power band of the first peak (11 Hz wide, about five samples) gives
// its frequency to a few hundredths of a hertz. Over these seeds the worst were 0.37 cents,
// 2 % in height and 3 % in Q; the bounds are 1 cent, 5 % and 10 %.
TEST_F(LossyLine, AMeasuredCurveWithNoiseGivesThePeaksAndMinimaOfTheNoiselessOne)
{
    ResonanceOptions options;
    options.Measured = true;
    options.Minima = true;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        const Curve curve = Measured(seed, 0.01);
        std::vector<Resonance> peaks, minima;
        for (const Resonance& r : FindResonances(curve.Frequencies, curve.Impedances, options))
            (r.Kind == ResonanceKind::Peak ? peaks : minima).push_back(r);
        ASSERT_EQ(peaks.size(), 6u) << "seed " << seed;
        ASSERT_EQ(minima.size(), 6u) << "seed " << seed;
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            const double f = (2 * i + 1) * C / (4 * Length);
            EXPECT_NEAR(1200 * std::log2(peaks[i].Frequency / f), 0, 1) << "seed " << seed;
            EXPECT_NEAR(peaks[i].Magnitude / (Zc / std::tanh(X)), 1, 0.05) << "seed " << seed;
            EXPECT_NEAR(peaks[i].Q * HalfPowerBandwidth() / f, 1, 0.1) << "seed " << seed;
            EXPECT_NEAR(1200 * std::log2(minima[i].Frequency / ((i + 1) * C / (2 * Length))), 0, 1)
                << "seed " << seed;
        }
    }
}

TEST(Resonances, OnAMeasuredCurveAWiggleOnAFlankIsNoPeak)
{
    const std::vector<double> f = {100, 102, 104, 106, 108, 110, 112, 114, 116};
    const std::vector<Complex> z = {1.0, 2.0, 1.9, 3.0, 6.0, 3.0, 1.5, 1.0, 0.8};
    ResonanceOptions measured;
    measured.Measured = true;
    EXPECT_EQ(FindResonances(f, z).size(), 2u);
    const std::vector<Resonance> peaks = FindResonances(f, z, measured);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_NEAR(peaks[0].Frequency, 108, 1);
}

TEST(Resonances, RisesAtTheEndsOfTheRangeAreNoPeaks)
{
    const std::vector<double> f = {100, 102, 104, 106};
    EXPECT_TRUE(FindResonances(f, {1.0, 2.0, 3.0, 4.0}).empty());
    EXPECT_TRUE(FindResonances(f, {4.0, 3.0, 2.0, 1.0}).empty());
    EXPECT_TRUE(FindResonances({100, 102}, {1.0, 2.0}).empty());
}

TEST(Resonances, APeakThatNeverFallsByThreeDecibelsHasNoQ)
{
    const std::vector<double> f = {100, 102, 104, 106, 108};
    const std::vector<Resonance> peaks = FindResonances(f, {1.0, 1.1, 1.2, 1.1, 1.0});
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_TRUE(std::isnan(peaks[0].Q));
    EXPECT_NEAR(peaks[0].Frequency, 104, 1e-6); // a symmetric peak stays on its sample
}

} // namespace
} // namespace format
