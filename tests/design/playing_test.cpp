// The bore played in the time domain, against published results: the reflection function gives
// back the impedance it came from, a lossless cylinder's is a negative pulse at 2L/c; the
// quasi-static reed starts at a third of the closing pressure on it (Kergomard 1995) and plays
// odd harmonics only; a lossy cylinder plays below its first peak, and the note follows the
// blowing pressure towards the upper resonances (Dalmont et al. 1995).
#include <cmath>
#include <design/pitch_detection.h>
#include <design/playing.h>
#include <formats/library_instrument.h>
#include <formats/resonances.h>
#include <gtest/gtest.h>

namespace design {
namespace {

constexpr double Rate = 44100;
constexpr double Length = 60;   // cm
constexpr double Radius = 0.75; // cm

class CylinderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(VUMRootObject(), nullptr); }
    void TearDown() override { VUMRootDestroy(); }

    BoreResponse Cylinder(bool lossy)
    {
        const VUMHandle simulator = VUMCreateSimulator("Play", "FrequencyDomain", "MultiModal");
        const VUMHandle tube = VUMCreateElement(simulator, "Tube", "Cylinder");
        const VUMHandle end = VUMCreateElement(simulator, "End", "TerminationModel");
        EXPECT_NE(VUMSetParameter(simulator, lossy ? "Tube.length = 60; Tube.radius = 0.75; "
                                                     "End.termination = Unflanged"
                                                   : "Tube.length = 60; Tube.radius = 0.75; "
                                                     "End.termination = Reflecting; Losses = 0"),
                  nullptr);
        const VUMHandle circuit = VUMCreateCircuit(simulator, "Main");
        VUMAppendReference(circuit, tube);
        VUMAppendReference(circuit, end);
        return CalculateBoreResponse(simulator, circuit, Radius, Rate);
    }

    std::vector<format::Resonance> Peaks(const BoreResponse& bore)
    {
        std::vector<double> frequencies;
        for (std::size_t i = 0; i < bore.Impedance.size(); ++i)
            frequencies.push_back((i + 1) * Rate / ReflectionFftSize);
        return format::FindResonances(frequencies, bore.Impedance, {});
    }
};

TEST_F(CylinderTest, LosslessReflectionIsANegativePulseAfterTheRoundTrip)
{
    const BoreResponse bore = Cylinder(false);
    const std::vector<double>& r = bore.Reflection.Samples;
    std::size_t largest = 0;
    for (std::size_t n = 0; n < r.size(); ++n)
        if (std::abs(r[n]) > std::abs(r[largest]))
            largest = n;
    const double roundTrip = 2 * Length / 100 / SoundSpeed(20) * Rate;
    EXPECT_NEAR(static_cast<double>(largest), roundTrip, 1.0);
    EXPECT_LT(r[largest], -0.5);
    double sum = 0;
    for (double sample : r)
        sum += sample;
    EXPECT_NEAR(sum, -1, 5e-3); // all is reflected back at low frequency
    EXPECT_NEAR(bore.Reflection.CharacteristicImpedance,
                AirDensity(20) * SoundSpeed(20) / (M_PI * std::pow(Radius / 100, 2)), 1e-6);
}

TEST_F(CylinderTest, ReflectionFunctionGivesBackTheReflectionCoefficient)
{
    for (bool lossy : {false, true}) {
        const BoreResponse bore = Cylinder(lossy);
        const double zc = bore.Reflection.CharacteristicImpedance;
        // Below the taper, every 37th bin; the cut tail shows at the lowest bin most.
        for (int bin = 1; bin < ReflectionTaperStart * ReflectionFftSize / 2; bin += 37) {
            const std::complex<double> z = bore.Impedance[static_cast<std::size_t>(bin - 1)];
            const std::complex<double> expected = (z - zc) / (z + zc);
            EXPECT_LT(std::abs(ReflectionCoefficient(bore.Reflection,
                                                     bin * Rate / ReflectionFftSize) -
                               expected),
                      bin == 1 ? 5e-3 : 1e-3)
                << "lossy " << lossy << " at bin " << bin;
        }
    }
}

TEST_F(CylinderTest, QuasiStaticReedStartsAtAThirdOfTheClosingPressureWithoutLosses)
{
    const BoreResponse bore = Cylinder(false);
    PlayingSetup setup;
    setup.Reed.SweptArea = 0; // Kergomard's reed: no flow of its own
    setup.Performance.Seconds = 0.3;
    const double closing = setup.Reed.ClosingPressure;
    EXPECT_NEAR(ThresholdPressure(bore, setup, 0.1 * closing, 0.9 * closing, 1) / closing,
                1.0 / 3, 0.005);
}

TEST_F(CylinderTest, ReedOnALosslessCylinderPlaysTheOddHarmonics)
{
    const BoreResponse bore = Cylinder(false);
    PlayingSetup setup;
    setup.Performance.Seconds = 0.4;
    setup.Performance.Pressure = 0.5 * setup.Reed.ClosingPressure;
    const PlayedSound sound = PlayBore(bore, setup);
    ASSERT_EQ(sound.Harmonics.size(), static_cast<std::size_t>(PlayedHarmonics));
    const double first = sound.Harmonics[0];
    for (int h = 2; h <= PlayedHarmonics; h += 2)
        EXPECT_LT(sound.Harmonics[static_cast<std::size_t>(h - 1)], 1e-2 * first) << h;
    // A square wave's, nearly: 1/h.
    for (int h = 3; h <= 7; h += 2)
        EXPECT_NEAR(sound.Harmonics[static_cast<std::size_t>(h - 1)] / first, 1.0 / h, 0.03) << h;
}

TEST_F(CylinderTest, ReedOnALossyCylinderPlaysSlightlyBelowItsFirstPeak)
{
    const BoreResponse bore = Cylinder(true);
    PlayingSetup setup;
    setup.Performance.Seconds = 0.4;
    setup.Performance.Pressure = 0.42 * setup.Reed.ClosingPressure; // just above its threshold
    const double cents =
        1200 * std::log2(PlayBore(bore, setup).Frequency / Peaks(bore)[0].Frequency);
    EXPECT_LT(cents, 0);
    EXPECT_GT(cents, -50);
}

// The note moves with the blowing pressure towards the second peak's third (the third harmonic
// grows with the pressure): up on a cylinder whose upper resonances lie sharp, down on the
// clarinet bore list, whose lie flat.
TEST_F(CylinderTest, ReedFollowsThePressureTowardsTheUpperResonance)
{
    for (bool cylinder : {true, false}) {
        BoreResponse bore;
        if (cylinder) {
            bore = Cylinder(true);
        } else {
            const VUMHandle simulator = VUMCreateSimulator("Bores", "FrequencyDomain", "MultiModal");
            LibraryInstrument instrument(simulator);
            instrument.AddBoreList(KALVORI_EXAMPLES "/clarinet.txt");
            bore = CalculateBoreResponse(
                simulator, instrument.MainCircuit(),
                InputRadius(instrument.MainCircuit(), instrument.References()), Rate);
        }
        const std::vector<format::Resonance> peaks = Peaks(bore);
        ASSERT_GE(peaks.size(), 2u);
        const double pull = peaks[1].Frequency / 3 - peaks[0].Frequency;
        ASSERT_GT(std::abs(pull), 0.5) << "a bore with a clear inharmonicity";
        PlayingSetup setup;
        setup.Performance.Seconds = 0.4;
        setup.Performance.Pressure = 1400;
        const double soft = PlayBore(bore, setup).Frequency;
        setup.Performance.Pressure = 2000;
        const double loud = PlayBore(bore, setup).Frequency;
        EXPECT_GT((loud - soft) * pull, 0) << (cylinder ? "cylinder" : "clarinet.txt") << ": "
                                          << soft << " Hz then " << loud << " Hz";
    }
}

TEST(PitchDetection, FindsTheFundamentalOfAHarmonicSound)
{
    for (double frequency : {55.0, 146.83, 440.0, 1234.5}) {
        std::vector<double> samples(8820);
        for (std::size_t n = 0; n < samples.size(); ++n)
            for (int h = 1; h <= 4; ++h)
                samples[n] += std::sin(2 * M_PI * h * frequency * n / Rate + h) / h;
        const double found = YinFrequency(samples, 0, samples.size(), Rate);
        EXPECT_NEAR(1200 * std::log2(found / frequency), 0, 1) << frequency;
        const std::vector<double> harmonics =
            HarmonicAmplitudes(samples, 0, samples.size(), Rate, frequency, 4);
        for (int h = 1; h <= 4; ++h)
            EXPECT_NEAR(harmonics[static_cast<std::size_t>(h - 1)], 1.0 / h, 0.01) << frequency;
    }
    EXPECT_TRUE(std::isnan(YinFrequency(std::vector<double>(8820, 0.0), 0, 8820, Rate)));
}

TEST(Players, RefuseParametersOutOfRange)
{
    ReflectionFunction bore{Rate, 2e6, {0, -1}};
    Performance performance;
    performance.Seconds = 0.01;
    performance.Pressure = 1000;
    ReedParameters reed;
    reed.Opening = 0;
    EXPECT_THROW(PlayReed(bore, reed, performance), std::invalid_argument);
    reed = ReedParameters();
    reed.Width = 1; // zeta far above 1
    EXPECT_THROW(PlayReed(bore, reed, performance), std::invalid_argument);
    EXPECT_THROW(PlayLips(bore, LipParameters(), performance), std::invalid_argument);
    EXPECT_THROW(PlayJet(bore, JetParameters(), performance), std::invalid_argument);
    EXPECT_THROW(PlayerNamed("violin"), std::invalid_argument);
}

TEST(Players, ProgressStopsThePlaying)
{
    ReflectionFunction bore{Rate, 2e6, {0, -1}};
    Performance performance;
    performance.Pressure = 1000;
    int calls = 0;
    performance.Progress = [&](double) { return ++calls < 3; };
    EXPECT_THROW(PlayReed(bore, ReedParameters(), performance), PlayingCancelled);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace design
