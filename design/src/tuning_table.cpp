// The tuning table: each fingering set on the circuit, calculated, and its register's extremum.
#include <cmath>
#include <design/fingering.h>
#include <design/tuning_table.h>
#include <formats/impedance_csv.h>
#include <formats/library_error.h>
#include <formats/note_names.h>
#include <formats/resonances.h>
#include <limits>
#include <stdexcept>

namespace design {
namespace {

// Calculates one table row per fingering by setting its holes on a shared circuit, finding the
// resonances of the input impedance and picking the one its register asks for. TuningTable drives
// this: it remembers the hole states, returns to them before each fingering and after the last,
// and optionally has Play simulate the sound while the fingering is still set. The circuit is thus
// changed during the run, and nothing else should use it meanwhile. The rows then go to
// WriteTuningCsv.
void Assign(VUMHandle simulator, const std::string& text, const std::string& what)
{
    // HoleStates gives an empty text when it finds no states to keep, and there is then nothing to
    // assign.
    if (!text.empty() && VUMSetParameter(simulator, text.c_str()) == nullptr)
        throw std::runtime_error(what + ": " + format::LibraryError());
}

// The states the ToneHole elements hold now, as an assignment text that gives them back.
std::string HoleStates(const format::CircuitDocument& document,
                       const format::CircuitElements& elements)
{
    std::string text;
    for (const format::CircuitBlock& block : document.Blocks) {
        const auto element = elements.find(block.Name);
        // Blocks of other kinds, and holes for which no element was made, have no state to give
        // back.
        if (block.Prototype != format::ToneHolePrototype || element == elements.end())
            continue;
        const char* definition =
            VUMGetDefinitionString(VUMFindDataProperty(element->second, "state", nullptr));
        if (definition != nullptr)
            text += std::string(definition) + "; ";
    }
    return text;
}

// Works on the circuit as it is set at the moment of the call, so the fingering must have been
// assigned before.
std::vector<format::Resonance> Resonances(VUMHandle circuit, int threads,
                                          const format::FingeringTable& table)
{
    const VUMHandle curve = VUMInputImpedanceOnThreads(circuit, threads);
    const VUMHandle value = curve != nullptr ? VUMGetValue(curve) : nullptr;
    if (value == nullptr)
        throw std::runtime_error(format::LibraryError());
    // The first call, without a buffer, asks for the number of points, and the second fills them
    // in. A negative answer is taken as no points.
    std::vector<VUMTriple> points(
        static_cast<std::size_t>(std::max(0, VUMGetTriples(value, nullptr, 0))));
    VUMGetTriples(value, points.data(), static_cast<int>(points.size()));
    std::vector<double> frequencies;
    std::vector<std::complex<double>> impedances;
    for (const VUMTriple& point : points) {
        frequencies.push_back(point.frequency);
        impedances.emplace_back(point.re, point.im);
    }
    format::ResonanceOptions options;
    // Minima are requested just for tables that sound on them; RowOf still filters by kind.
    options.Minima = table.Resonance == format::SoundingExtremum::Minimum;
    options.A4 = table.A4;
    return format::FindResonances(frequencies, impedances, options);
}

TuningRow RowOf(const format::Fingering& fingering, const format::FingeringTable& table,
                const std::vector<format::Resonance>& found)
{
    TuningRow row;
    row.Fingering = fingering.Name;
    // A named note is turned into a frequency with the table's A4. Without a name the given
    // frequency is the target, and the nearest note is used as the label.
    row.TargetFrequency = fingering.Note.Name.empty()
                              ? fingering.Note.Frequency
                              : *format::NoteFrequency(fingering.Note.Name, table.A4);
    row.Note = fingering.Note.Name.empty() ? format::NearestNote(row.TargetFrequency, table.A4).Name
                                           : fingering.Note.Name;
    const format::ResonanceKind kind = table.Resonance == format::SoundingExtremum::Peak
                                           ? format::ResonanceKind::Peak
                                           : format::ResonanceKind::Minimum;
    int seen = 0;
    // These stay NaN when the curve has fewer extrema of the wanted kind than the register's
    // number.
    row.Frequency = row.Cents = row.Q = row.Magnitude = std::numeric_limits<double>::quiet_NaN();
    for (const format::Resonance& resonance : found) {
        // The count rises for the wanted kind alone and starts at 1. For peak, minimum, peak and
        // register 2, the minimum is passed over and the third entry is taken.
        if (resonance.Kind != kind || ++seen != fingering.Register)
            continue;
        row.Frequency = resonance.Frequency;
        // Relative to the target: an extremum an octave above it gives 1200 cents, one an octave
        // below -1200.
        row.Cents = 1200 * std::log2(resonance.Frequency / row.TargetFrequency);
        row.Q = resonance.Q;
        row.Magnitude = resonance.Magnitude;
        break;
    }
    return row;
}

// The fingering, its holes set, played; its register tunes the lips and the jet.
void Play(TuningRow& row, const format::Fingering& fingering, VUMHandle simulator,
          VUMHandle circuit, int threads, const PlayedColumn& played)
{
    // A copy, because the register differs from fingering to fingering while the caller's setup is
    // shared by all rows.
    PlayingSetup setup = played.Setup;
    setup.Register = fingering.Register;
    const PlayedSound sound = PlayBore(
        CalculateBoreResponse(simulator, circuit, played.InputRadius, setup.SampleRate, threads),
        setup);
    // Without a finite frequency the row's played values are left as they were.
    if (std::isfinite(sound.Frequency)) {
        row.Played = sound.Frequency;
        row.PlayedCents = 1200 * std::log2(sound.Frequency / row.TargetFrequency);
    }
}

} // namespace

std::vector<TuningRow> TuningTable(VUMHandle simulator, VUMHandle circuit,
                                   const format::CircuitDocument& document,
                                   const format::CircuitElements& elements, int threads,
                                   const std::optional<PlayedColumn>& played)
{
    std::vector<TuningRow> rows;
    if (!document.Fingerings)
        return rows;
    // Read before the first fingering is set; later the text would describe that fingering
    // instead.
    const std::string held = HoleStates(document, elements);
    try {
        for (const format::Fingering& fingering : document.Fingerings->Rows) {
            const std::string where = "fingering \"" + fingering.Name + "\"";
            // Starting from the held states keeps a hole that this fingering does not mention from
            // staying as the previous fingering left it.
            Assign(simulator, held, where);
            Assign(simulator, FingeringAssignment(fingering), where);
            std::vector<format::Resonance> found;
            try {
                found = Resonances(circuit, threads, *document.Fingerings);
            } catch (const std::runtime_error& error) {
                // The library's message alone would not tell which fingering failed.
                throw std::runtime_error(where + ": " + error.what());
            }
            // The row is added first, since Play needs its target frequency for the cents and
            // writes its results into it.
            rows.push_back(RowOf(fingering, *document.Fingerings, found));
            try {
                if (played)
                    Play(rows.back(), fingering, simulator, circuit, threads, *played);
            } catch (const PlayingCancelled&) {
                // Passed on with its type intact, so that a caller can tell a cancelled run from a
                // failed one; the handler below would turn it into a runtime_error.
                throw;
            } catch (const std::exception& error) {
                throw std::runtime_error(where + ": " + error.what());
            }
        }
    } catch (...) {
        // A failure or a cancellation must not leave the circuit in the fingering that was being
        // calculated.
        Assign(simulator, held, "the holes' states");
        throw;
    }
    Assign(simulator, held, "the holes' states");
    return rows;
}

// Half a second of sound per fingering, with the player chosen from the fingering table; the other
// settings keep their defaults.
PlayedColumn DefaultPlayedColumn(const format::CircuitDocument& document, double inputRadius)
{
    PlayedColumn played;
    played.Setup.Performance.Seconds = 0.5;
    played.Setup.Kind = DefaultPlayer(document.Fingerings);
    played.InputRadius = inputRadius;
    return played;
}

void WriteTuningCsv(std::ostream& out, const std::vector<TuningRow>& rows, bool played)
{
    // The column order here must match the order of the fields written for each row.
    out << "fingering,note,target_hz,frequency,cents,q,magnitude"
        << (played ? ",played_hz,played_cents\n" : "\n");
    for (const TuningRow& row : rows) {
        out << format::CsvField(row.Fingering) << ',' << row.Note << ','
            << format::CsvNumber(row.TargetFrequency) << ',' << format::CsvNumber(row.Frequency)
            << ',' << format::CsvNumber(row.Cents) << ',' << format::CsvNumber(row.Q) << ','
            << format::CsvNumber(row.Magnitude);
        // Decided by the flag and not by the row, so a fingering that gave no sound still has as
        // many fields as the header.
        if (played)
            out << ',' << format::CsvNumber(row.Played) << ','
                << format::CsvNumber(row.PlayedCents);
        out << '\n';
    }
}

} // namespace design
