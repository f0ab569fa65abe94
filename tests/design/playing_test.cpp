// The bore played in the time domain, against published results: the reflection function gives
// back the impedance it came from, a lossless cylinder's is a negative pulse at 2L/c; the
// quasi-static reed starts at a third of the closing pressure on it (Kergomard 1995) and plays
// odd harmonics only; a lossy cylinder plays below its first peak, and the note follows the
// blowing pressure towards the upper resonances (Dalmont et al. 1995); lips sound on the
// resonance they are tuned to.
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

    BoreResponse BoreList(const char* file)
    {
        const VUMHandle simulator = VUMCreateSimulator("Bores", "FrequencyDomain", "MultiModal");
        LibraryInstrument instrument(simulator);
        instrument.AddBoreList((std::string(KALVORI_EXAMPLES) + "/" + file).c_str());
        return CalculateBoreResponse(
            simulator, instrument.MainCircuit(),
            InputRadius(instrument.MainCircuit(), instrument.References()), Rate);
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
        const BoreResponse bore = cylinder ? Cylinder(true) : BoreList("clarinet.txt");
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

// How much the largest value of each period of the steady part wanders, over the sound's
// peak-to-peak there: 0 for a periodic sound.
double PeriodPeakSpread(const PlayedSound& sound)
{
    const std::vector<double>& p = sound.Pressure;
    const double period = sound.SampleRate / sound.Frequency;
    const auto begin = static_cast<double>(p.size() / 2);
    const double end = static_cast<double>(p.size()) - 0.05 * sound.SampleRate;
    double lowest = INFINITY, highest = -INFINITY, low = INFINITY, high = -INFINITY;
    for (double start = begin; start + period < end; start += period) {
        double top = -INFINITY;
        for (auto n = static_cast<std::size_t>(start); n < static_cast<std::size_t>(start + period);
             ++n) {
            top = std::max(top, p[n]);
            low = std::min(low, p[n]);
            high = std::max(high, p[n]);
        }
        lowest = std::min(lowest, top);
        highest = std::max(highest, top);
    }
    return (highest - lowest) / (high - low);
}

// Outward-striking lips sound on the bore's resonance they are tuned to, a little above it
// (Elliott & Bowsher 1982; Campbell, Gilbert & Myers 2021), in a periodic steady regime: the
// trumpet bore list's second peak at the default pressure, its third when tuned to it and blown
// harder, as a player does for a higher note.
TEST_F(CylinderTest, LipsSoundOnTheResonanceTheyAreTunedTo)
{
    const BoreResponse bore = BoreList("trumpet.txt");
    const std::vector<format::Resonance> peaks = Peaks(bore);
    ASSERT_GE(peaks.size(), 4u);
    const struct
    {
        int Register;    // 0: the default, the second peak
        double Pressure; // Pa; 0: the default
        std::size_t Peak;
    } cases[] = {{0, 0, 1}, {3, 12000, 2}};
    for (const auto& play : cases) {
        PlayingSetup setup;
        setup.Kind = Player::Lips;
        setup.Register = play.Register;
        setup.Performance.Pressure = play.Pressure;
        const PlayedSound sound = PlayBore(bore, setup);
        const double cents = 1200 * std::log2(sound.Frequency / peaks[play.Peak].Frequency);
        EXPECT_GT(cents, 0) << "register " << play.Register;
        EXPECT_LT(cents, 30) << "register " << play.Register << ": " << sound.Frequency << " Hz";
        EXPECT_LT(PeriodPeakSpread(sound), 0.01) << "register " << play.Register;
        EXPECT_GT(sound.Harmonics[0], 0.5 * DefaultPressure(Player::Lips)) << "it sounds fully";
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
