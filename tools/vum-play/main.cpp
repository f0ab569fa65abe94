// vum-play: plays the bore of a circuit file, an instrument file or a bore list in the time
// domain with the simulation library's impedance, writes the sound as WAV and prints its note.
#include "play_options.h"

#include <cctype>
#include <cmath>
#include <design/fingering.h>
#include <design/playing.h>
#include <design/wav_file.h>
#include <filesystem>
#include <formats/circuit_file.h>
#include <formats/import_warnings.h>
#include <formats/library_circuit.h>
#include <formats/library_error.h>
#include <formats/library_instrument.h>
#include <formats/note_names.h>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vum/vum.h>

namespace {

// Loads a bore into the simulation library, takes its response from there and lets a player model
// sound it. Run reads the file through FromCircuitFile or FromBoreFile, chosen by the lower-cased
// extension, and both fill an Instrument. That structure holds what the later steps need, so the
// library is shut down before the playing starts. The sound then goes to the WAV file, and Report
// compares its frequency with the nearest note and, for a chosen fingering, with the target.
std::string Extension(const std::string& file)
{
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// What is played: the bore and what the file says of its note.
struct Instrument
{
    design::BoreResponse Bore;
    std::optional<format::FingeringTable> Table;
    // Set only when a fingering was chosen; Report leaves the comparison out otherwise.
    std::optional<double> Target; // the fingering's note, Hz
    int Register = 0;
};

Instrument FromCircuitFile(VUMHandle simulator, const PlayOptions& options, double rate)
{
    format::BuiltCircuitFile built;
    try {
        // The settings callback is empty because this program has no options that override the
        // circuit file's simulator settings.
        built = format::BuildCircuitFile(
            simulator, options.InputFile, options.Start, "--start NAME", [] {},
            [](const std::string& block) {
                std::cerr << "vum-play: warning: circular reference: block \"" << block
                          << "\" is reached a second time and left out there\n";
            });
    } catch (const format::CircuitFileError& error) {
        throw std::runtime_error(error.what());
    }
    Instrument instrument;
    instrument.Table = built.Document.Fingerings;
    if (options.Fingering) {
        if (!instrument.Table)
            throw std::runtime_error("\"" + options.InputFile + "\" has no fingering table");
        const format::Fingering& fingering =
            design::FindFingering(*instrument.Table, *options.Fingering);
        const std::string holes = design::FingeringAssignment(fingering);
        if (!holes.empty() && VUMSetParameter(simulator, holes.c_str()) == nullptr)
            throw std::runtime_error("the library refuses the fingering: " +
                                     format::LibraryError());
        // A fingering gives its note either by name or as a frequency. A name is converted with
        // the table's own tuning, so A4 in a table tuned to 442 Hz has the target 442 Hz.
        instrument.Target = fingering.Note.Name.empty()
                                ? fingering.Note.Frequency
                                : *format::NoteFrequency(fingering.Note.Name, instrument.Table->A4);
        instrument.Register = fingering.Register;
    }
    // Must come after the fingering's assignments: the response is that of the bore as the
    // simulator holds it at this moment.
    instrument.Bore = design::CalculateBoreResponse(
        simulator, built.Circuit.Main,
        design::InputRadius(built.Circuit.Main, built.Circuit.References), rate);
    return instrument;
}

// Instrument files and bore lists have no fingering table, so Table and Target stay unset and
// Register stays 0; Report then names the note in the default tuning.
Instrument FromBoreFile(VUMHandle simulator, const PlayOptions& options, double rate)
{
    // Refused rather than ignored, so nobody takes the sound for that of the fingering asked for.
    // If both options are given, the message names --fingering.
    if (options.Fingering || options.Start)
        throw std::runtime_error(std::string(options.Fingering ? "--fingering" : "--start") +
                                 " applies to circuit files only");
    LibraryInstrument library(simulator);
    if (Extension(options.InputFile) == ".ins")
        library.AddInstrumentFile(options.InputFile);
    else
        library.AddBoreList(options.InputFile);
    const std::string warnings = format::ImportWarningsText(
        options.InputFile, static_cast<std::size_t>(library.ElementCount()), library.Warnings());
    if (!warnings.empty())
        std::cerr << "vum-play: warning: " << warnings << '\n';
    if (library.ElementCount() == 0)
        throw std::runtime_error("\"" + options.InputFile + "\" describes no element");
    Instrument instrument;
    instrument.Bore = design::CalculateBoreResponse(
        simulator, library.MainCircuit(),
        design::InputRadius(library.MainCircuit(), library.References()), rate);
    return instrument;
}

void Report(const design::PlayedSound& sound, const Instrument& instrument)
{
    // A frequency that is not finite stands for a bore that did not sound; taking its nearest note
    // or a logarithm would give nonsense.
    if (!std::isfinite(sound.Frequency)) {
        std::cout << "played: no note (the bore does not sound at this pressure)\n";
        return;
    }
    const double a4 = instrument.Table ? instrument.Table->A4 : format::DefaultA4;
    const format::NoteName note = format::NearestNote(sound.Frequency, a4);
    std::cout << "played: " << sound.Frequency << " Hz (" << note.Name << " "
              << (note.Cents >= 0 ? "+" : "") << note.Cents << " cents)";
    // 1200 cents make an octave and a positive number is sharp: 445 Hz against a target of 440 Hz
    // is about 19.6 cents.
    if (instrument.Target)
        std::cout << ", target " << *instrument.Target << " Hz, "
                  << 1200 * std::log2(sound.Frequency / *instrument.Target) << " cents";
    std::cout << '\n';
}

int Run(const PlayOptions& options)
{
    design::PlayingSetup setup;
    setup.SampleRate = options.SampleRate;
    setup.Performance.Seconds = options.Seconds;
    setup.Performance.Pressure = options.Pressure;
    // A player named by the user is settled here; the default has to wait until the file is
    // loaded, since it depends on the fingering table.
    if (options.Player)
        setup.Kind = design::PlayerNamed(*options.Player);
    if (VUMRootObject() == nullptr)
        throw std::runtime_error("the simulation library does not start: " +
                                 format::LibraryError());
    const VUMHandle simulator = VUMCreateSimulator("vum-play", "FrequencyDomain", "MultiModal");
    if (simulator == nullptr)
        throw std::runtime_error("the library cannot create a simulator: " +
                                 format::LibraryError());
    Instrument instrument;
    try {
        instrument = Extension(options.InputFile) == ".kalvori"
                         ? FromCircuitFile(simulator, options, options.SampleRate)
                         : FromBoreFile(simulator, options, options.SampleRate);
    } catch (...) {
        // Destroying the root also destroys the simulator, so no separate call is needed here or
        // after a successful load.
        VUMRootDestroy();
        throw;
    }
    VUMRootDestroy();
    if (!options.Player)
        setup.Kind = design::DefaultPlayer(instrument.Table);
    setup.Register = instrument.Register;
    const design::PlayedSound sound = design::PlayBore(instrument.Bore, setup);
    // Only the copy for the WAV file goes through SoundForListening; the frequency reported below
    // belongs to the sound as it was played.
    design::WriteWavFile(options.OutputFile,
                         design::SoundForListening(sound.Pressure, sound.SampleRate),
                         sound.SampleRate);
    Report(sound, instrument);
    return 0;
}

} // namespace

// Returns 2 for a wrong command line, 1 for a failed run, and 0 for success or the help text.
int main(int argc, char** argv)
{
    PlayOptions options;
    try {
        options = ParsePlayOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "vum-play: " << error.what() << "\nTry 'vum-play --help'.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << PlayUsage;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "vum-play: " << error.what() << '\n';
        return 1;
    }
}
