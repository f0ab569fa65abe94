// The tuning table of a fingering table: what each fingering plays, as the extremum of |Z| of
// its register, and how far that lies from the note it should play.
#pragma once

#include <design/playing.h>
#include <formats/circuit_file.h>
#include <formats/library_circuit.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <vum/vum.h>

namespace design {

struct TuningRow
{
    std::string Fingering;
    std::string Note; // the target's name, or for a target in hertz its nearest note's
    double TargetFrequency = 0; // Hz
    // The register's peak (or minimum) of |Z|, interpolated as the resonance table finds it;
    // NaN, and so are the others, when the calculated range holds no such resonance.
    double Frequency = 0;
    double Cents = 0;     // the deviation from the target
    double Q = 0;         // of that resonance
    double Magnitude = 0; // |Z| there, acoustic ohms
    // What the fingering plays in the time domain (PlayBore's frequency) and its deviation
    // from the target; NaN when not asked for or when it does not sound.
    double Played = std::numeric_limits<double>::quiet_NaN();
    double PlayedCents = std::numeric_limits<double>::quiet_NaN();
};

// How the tuning table plays each fingering: the player's setup and the bore's input radius
// (cm). The register each fingering plays in tunes the lips and the jet.
struct PlayedColumn
{
    PlayingSetup Setup;
    double InputRadius = 0;
};

// How vum-play plays the fingerings of the document's table: for half a second, by a jet for a
// table at the minima, by a reed otherwise.
PlayedColumn DefaultPlayedColumn(const format::CircuitDocument& document, double inputRadius);

// The circuit's row for each fingering of the document's table, in order: the fingering's holes
// set on the document's elements (see CreateCircuitElements), the others as they were, and the
// circuit calculated on threads threads (as VUMInputImpedanceOnThreads takes them). The holes
// are given back their states afterwards. Throws std::runtime_error with the library's reason
// when a fingering's holes or a calculation are refused; a document without a table gives no
// rows. With played, each fingering is played as well (see PlayBore), which fills Played and
// PlayedCents.
std::vector<TuningRow> TuningTable(VUMHandle simulator, VUMHandle circuit,
                                   const format::CircuitDocument& document,
                                   const format::CircuitElements& elements, int threads = 0,
                                   const std::optional<PlayedColumn>& played = std::nullopt);

// fingering,note,target_hz,frequency,cents,q,magnitude, and played_hz,played_cents with
// played: a header and a line per row, the numbers as vum-impedance writes them (a value not
// known is an empty field).
void WriteTuningCsv(std::ostream& out, const std::vector<TuningRow>& rows, bool played = false);

} // namespace design
