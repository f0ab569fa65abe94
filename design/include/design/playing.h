// A bore played in the time domain: its reflection function from the library's impedance, a
// reed, lips or a jet at its input, and the note that comes out. Callable from a worker thread:
// the performance's progress function follows the work and stops it.
#pragma once

#include <design/jet_player.h>
#include <design/lip_player.h>
#include <design/performance.h>
#include <design/reed_player.h>
#include <design/reflection_function.h>
#include <formats/circuit_file.h>
#include <formats/circuit_reference.h>
#include <formats/resonances.h>
#include <optional>
#include <string>
#include <vector>
#include <vum/vum.h>

namespace design {

enum class Player { Reed, Lips, Jet };

// "reed", "lips" or "jet"; throws std::invalid_argument naming the players there are.
Player PlayerNamed(const std::string& name);

// Density (kg/m^3) and speed of sound (m/s) of air at this temperature in degrees Celsius, as
// the library's fits give them (Benade 1968, Keefe 1984).
double AirDensity(double celsius);
double SoundSpeed(double celsius);
// Zc = rho c / S of a duct of this radius (cm) at this temperature, acoustic ohms.
double CharacteristicImpedance(double celsius, double radius);

// The default blowing pressure of each player, Pa.
double DefaultPressure(Player player);
// The player of a circuit with this fingering table: a jet where its notes sound at the minima
// of |Z| (a flute), a reed otherwise and without a table.
Player DefaultPlayer(const std::optional<format::FingeringTable>& table);

struct PlayingSetup
{
    Player Kind = Player::Reed;
    double SampleRate = 44100;
    design::Performance Performance; // a Pressure of 0 is the player's default
    ReedParameters Reed;
    // The lips' resonance is this fraction of the bore's sounding peak when Lips.Frequency is 0;
    // the jet's length is JetLengthFor its sounding minimum when Jet.Length is 0.
    LipParameters Lips;
    double LipTuning = 0.8;
    // The jet's cutoff is this multiple of the sounding minimum when Jet.Cutoff is 0.
    JetParameters Jet;
    double JetCutoff = 1;
    // Which peak (reed, lips) or minimum (jet) of |Z| the lips and the jet are tuned to; 0: the
    // second peak for lips, the first for the others.
    int Register = 0;
    int Threads = 0; // for the impedance, as VUMInputImpedanceOnThreads takes them
};

struct PlayedSound
{
    std::vector<double> Pressure; // at the bore's input, Pa, one value per sample
    double SampleRate = 0;
    double Frequency = 0; // YIN's fundamental of the steady part; NaN when it does not sound
    std::vector<double> Harmonics; // amplitudes of the first harmonics there, Pa
    // The steady part the note is read from: samples SteadyBegin to SteadyEnd (not included).
    std::size_t SteadyBegin = 0, SteadyEnd = 0;
};

// The count of harmonics a played sound reports.
constexpr int PlayedHarmonics = 8;

// The bore of the circuit as seen from its input: the impedance on the reflection function's
// grid and Zc = rho c/S of the input radius (cm) at the simulator's temperature.
struct BoreResponse
{
    std::vector<std::complex<double>> Impedance;
    ReflectionFunction Reflection;
};
BoreResponse CalculateBoreResponse(VUMHandle simulator, VUMHandle circuit, double inputRadius,
                                   double sampleRate, int threads = 0);

// The peaks of |Z| on the bore's grid, and its minima too with minima, as the resonance table
// finds them.
std::vector<format::Resonance> BoreResonances(const BoreResponse& bore, bool minima);

// The radius (cm) of the first element of main among the references built for it: its
// "radius" or "r1". Throws std::runtime_error when main starts with no duct.
double InputRadius(VUMHandle main, const std::vector<format::CircuitReference>& references);

// Plays the bore as the setup says: its lips or jet tuned from the impedance (see
// PlayingSetup), the note's frequency and harmonics read from the steady part (from half the
// sound to the start of the release). Throws std::invalid_argument for bad parameters and
// PlayingCancelled when the progress function says stop.
PlayedSound PlayBore(const BoreResponse& bore, const PlayingSetup& setup);

// The lowest blowing pressure in [low, high] Pa at which the static regime is unstable: the
// pressure is halved between those bounds, each candidate started in its static regime with a
// small kick and played for the setup's seconds, oscillating when the kick has grown by the
// end. NaN when high does not oscillate; low when low does. Within tolerance Pa.
double ThresholdPressure(const BoreResponse& bore, const PlayingSetup& setup, double low,
                         double high, double tolerance);

} // namespace design
