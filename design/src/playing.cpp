// Playing a bore: the player chosen and tuned, the sound made and its note read.
#include <algorithm>
#include <cmath>
#include <design/pitch_detection.h>
#include <design/playing.h>
#include <formats/resonances.h>
#include <limits>
#include <stdexcept>

namespace design {
namespace {

// Turns a bore's computed impedance into sound and reads the note back. The impedance grid and the
// reflection function made from it form a BoreResponse, which both PlayBore and ThresholdPressure
// take. Player settings left at 0 are filled in from the bore's own resonances before the chosen
// player runs. PlayBore then measures pitch and harmonics on the steady part, while
// ThresholdPressure plays the bore repeatedly to bracket the least pressure that sustains a sound.
constexpr double Pi = 3.14159265358979323846;

std::vector<double> Play(const ReflectionFunction& reflection, const PlayingSetup& setup,
                         const Performance& performance)
{
    switch (setup.Kind) {
    case Player::Reed:
        return PlayReed(reflection, setup.Reed, performance);
    case Player::Lips:
        return PlayLips(reflection, setup.Lips, performance);
    case Player::Jet:
        return PlayJet(reflection, setup.Jet, performance);
    }
    return {};
}

// The frequency of the register-th peak (or minimum) of |Z| on the grid.
double SoundingResonance(const BoreResponse& bore, bool minimum, int reg)
{
    // Only resonances of the wanted kind are counted, from 1, so reg 2 gives the second peak or
    // the second minimum.
    int seen = 0;
    for (const format::Resonance& resonance : BoreResonances(bore, minimum))
        if ((resonance.Kind == format::ResonanceKind::Minimum) == minimum && ++seen == reg)
            return resonance.Frequency;
    throw std::runtime_error("the bore has no " + std::to_string(reg) +
                             (minimum ? "th minimum" : "th peak") + " of |Z| to tune to");
}

// A pressure of 0 asks for the player's default. The negated comparisons also refuse NaN.
Performance WithPressure(const PlayingSetup& setup)
{
    Performance performance = setup.Performance;
    if (performance.Pressure == 0)
        performance.Pressure = DefaultPressure(setup.Kind);
    if (!(performance.Pressure > 0) || !(performance.Seconds > 0) ||
        !std::isfinite(performance.Seconds) || performance.Seconds > 600)
        throw std::invalid_argument("the blowing pressure must be above 0 and the length "
                                    "between 0 and 600 seconds");
    return performance;
}

// Fills in only the values that are 0, so those given by the caller stand. The pressure must
// already be settled, because the jet's length is derived from it.
PlayingSetup Tuned(const BoreResponse& bore, PlayingSetup setup, double pressure)
{
    // Without a register, lips are tuned to the second peak and the other players to the first
    // resonance.
    const int reg = setup.Register > 0 ? setup.Register : setup.Kind == Player::Lips ? 2 : 1;
    if (setup.Kind == Player::Lips && setup.Lips.Frequency == 0)
        setup.Lips.Frequency = setup.LipTuning * SoundingResonance(bore, false, reg);
    if (setup.Kind == Player::Jet && (setup.Jet.Length == 0 || setup.Jet.Cutoff == 0)) {
        const double minimum = SoundingResonance(bore, true, reg);
        // Set before the length, so that JetLengthFor receives a jet with its cutoff in place.
        if (setup.Jet.Cutoff == 0)
            setup.Jet.Cutoff = setup.JetCutoff * minimum;
        if (setup.Jet.Length == 0)
            setup.Jet.Length = JetLengthFor(setup.Jet, minimum, pressure);
    }
    return setup;
}

// Measured about the mean, so a constant offset in the pressure does not count as sound. The range
// must not be empty, as its length is a divisor.
double Rms(const std::vector<double>& samples, std::size_t begin, std::size_t end)
{
    double mean = 0, square = 0;
    for (std::size_t n = begin; n < end; ++n)
        mean += samples[n];
    mean /= static_cast<double>(end - begin);
    for (std::size_t n = begin; n < end; ++n)
        square += (samples[n] - mean) * (samples[n] - mean);
    return std::sqrt(square / static_cast<double>(end - begin));
}

} // namespace

Player PlayerNamed(const std::string& name)
{
    if (name == "reed")
        return Player::Reed;
    if (name == "lips")
        return Player::Lips;
    if (name == "jet")
        return Player::Jet;
    throw std::invalid_argument("there is no player \"" + name + "\" (there are reed, lips, jet)");
}

// A straight line around 26.85 °C (300 K); at 20 °C it gives about 1.204 kg/m³.
double AirDensity(double celsius)
{
    return 1.1769 * (1 - 0.00335 * (celsius - 26.85));
}

double SoundSpeed(double celsius)
{
    return 347.23 * (1 + 0.00166 * (celsius - 26.85));
}

// Density times sound speed over the bore's area, with the radius divided by 100 to take
// centimetres to metres. At 20 °C a radius of 0.75 gives about 2.34e6 Pa·s/m³.
double CharacteristicImpedance(double celsius, double radius)
{
    return AirDensity(celsius) * SoundSpeed(celsius) / (Pi * std::pow(radius / 100, 2));
}

// Without a fingering table the choice falls to the reed.
Player DefaultPlayer(const std::optional<format::FingeringTable>& table)
{
    return table && table->Resonance == format::SoundingExtremum::Minimum ? Player::Jet
                                                                          : Player::Reed;
}

double DefaultPressure(Player player)
{
    switch (player) {
    case Player::Reed:
        return 2000;
    case Player::Lips:
        return 5000;
    case Player::Jet:
        return 300;
    }
    return 0;
}

BoreResponse CalculateBoreResponse(VUMHandle simulator, VUMHandle circuit, double inputRadius,
                                   double sampleRate, int threads)
{
    // Failure is recognised below by a message that is not empty, so one left from an earlier call
    // would be taken for this one's.
    VUMClearLastError();
    const double celsius =
        VUMGetDouble(VUMGetValue(VUMFindDataProperty(simulator, "Temperature", nullptr)));
    if (*VUMGetLastErrorMessage() != '\0')
        throw std::runtime_error(VUMGetLastErrorMessage());
    if (!(inputRadius > 0))
        throw std::invalid_argument("the bore's input radius must be above 0");
    if (!(sampleRate >= 8000 && sampleRate <= 192000))
        throw std::invalid_argument("the sample rate must be between 8000 and 192000 Hz");
    BoreResponse bore;
    bore.Impedance = ImpedanceGrid(simulator, circuit, sampleRate, threads);
    bore.Reflection = ReflectionFunctionOf(
        bore.Impedance, CharacteristicImpedance(celsius, inputRadius), sampleRate);
    return bore;
}

std::vector<format::Resonance> BoreResonances(const BoreResponse& bore, bool minima)
{
    const double step = bore.Reflection.SampleRate / ReflectionFftSize;
    std::vector<double> frequencies;
    // The grid has no entry for 0 Hz: entry i lies at (i + 1) steps.
    for (std::size_t i = 0; i < bore.Impedance.size(); ++i)
        frequencies.push_back(step * static_cast<double>(i + 1));
    format::ResonanceOptions options;
    options.Minima = minima;
    return format::FindResonances(frequencies, bore.Impedance, options);
}

// Looks only at the first reference within the main circuit, trying "radius" before "r1". A part
// that also has a "state" property is not accepted as a duct.
double InputRadius(VUMHandle main, const std::vector<format::CircuitReference>& references)
{
    for (const format::CircuitReference& reference : references) {
        if (reference.Circuit != main)
            continue;
        for (const char* name : {"radius", "r1"}) {
            const VUMHandle property = VUMFindDataProperty(reference.Part, name, nullptr);
            if (property != nullptr &&
                VUMFindDataProperty(reference.Part, "state", nullptr) == nullptr)
                return VUMGetDouble(VUMGetValue(property));
        }
        break;
    }
    throw std::runtime_error("the bore does not start with a duct, so its input radius is not "
                             "known");
}

PlayedSound PlayBore(const BoreResponse& bore, const PlayingSetup& setup)
{
    const Performance performance = WithPressure(setup);
    // The completed performance goes to Play separately, since the one inside the tuned setup may
    // still have a pressure of 0.
    const PlayingSetup tuned = Tuned(bore, setup, performance.Pressure);
    PlayedSound sound;
    sound.SampleRate = bore.Reflection.SampleRate;
    sound.Pressure = Play(bore.Reflection, tuned, performance);
    const std::size_t count = sound.Pressure.size();
    // The steady part is the second half less the release: of 96000 samples at 48000 Hz with a
    // release of 0.1 s, 48000 to 91200. A release longer than half the sound leaves it empty, and
    // the frequency is then NaN and the harmonics 0.
    const auto steadyEnd = static_cast<std::size_t>(
        std::max(0.0, static_cast<double>(count) - performance.Release * sound.SampleRate));
    const std::size_t steadyBegin = std::min(count / 2, steadyEnd);
    sound.SteadyBegin = steadyBegin;
    sound.SteadyEnd = steadyEnd;
    sound.Frequency = YinFrequency(sound.Pressure, steadyBegin, steadyEnd, sound.SampleRate);
    sound.Harmonics = HarmonicAmplitudes(sound.Pressure, steadyBegin, steadyEnd, sound.SampleRate,
                                         sound.Frequency, PlayedHarmonics);
    return sound;
}

// Bisects between a pressure that does not sound and one that does. It returns NaN if even the
// high one stays silent, and low itself if that already sounds.
double ThresholdPressure(const BoreResponse& bore, const PlayingSetup& setup, double low,
                         double high, double tolerance)
{
    const auto oscillates = [&](double pressure) {
        // Tuned afresh for each trial, as a jet length left at 0 depends on the pressure.
        PlayingSetup trial = Tuned(bore, setup, pressure);
        trial.Performance.Pressure = pressure;
        // With a positive kick BlowingPressure has no ramps, so growth or decay comes from the
        // bore and player, not from the envelope.
        trial.Performance.Kick = 1e-4;
        trial.Performance.Release = 0;
        const Performance performance = WithPressure(trial);
        const std::vector<double> p = Play(bore.Reflection, trial, performance);
        // The kick's echo against what it became: a tenth of the sound at the start against a
        // tenth at the end.
        const std::size_t tenth = p.size() / 10;
        // Of 1000 samples, 900 to 1000 are compared with 100 to 200, passing over the very start.
        // A sound under ten samples counts as silent, which also keeps Rms from an empty range.
        return tenth > 0 && Rms(p, p.size() - tenth, p.size()) > Rms(p, tenth, 2 * tenth);
    };
    if (!oscillates(high))
        return std::numeric_limits<double>::quiet_NaN();
    if (oscillates(low))
        return low;
    // Here low is silent and high sounds, and each step keeps it so. From 1000 to 3000 with a
    // tolerance of 10, eight halvings bring the bracket to 7.8.
    while (high - low > tolerance) {
        const double middle = 0.5 * (low + high);
        (oscillates(middle) ? high : low) = middle;
    }
    return 0.5 * (low + high);
}

} // namespace design
