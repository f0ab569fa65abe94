// vum-impedance: computes the input impedance of an instrument file, a circuit file or a bore
// list with the simulation library and writes it as CSV; or reads a measured one.
#include "impedance_options.h"
#include "progress_line.h"

#include <charconv>
#include <complex>
#include <cstdio>
#include <design/fingering.h>
#include <design/measured_targets.h>
#include <design/optimiser.h>
#include <design/tuning_table.h>
#include <formats/circuit_file.h>
#include <formats/impedance_csv.h>
#include <formats/import_warnings.h>
#include <formats/library_circuit.h>
#include <formats/library_error.h>
#include <formats/library_instrument.h>
#include <formats/measured_impedance.h>
#include <formats/text_input.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <malloc.h>
#include <stdexcept>
#include <vum/vum.h>

namespace {

// Turns the parsed options into one of four jobs: printing a measured curve, optimising a design,
// writing a tuning table, or calculating an impedance curve. Run picks the job; the last two share
// a simulator that Run creates and destroys, and their results are copied out of the library
// before it is shut down. Input passes from a circuit, instrument or bore file through the library
// into plain vectors, and from there to a CSV writer. Failures travel as exceptions to main, which
// prints them and sets the exit code.
std::string Assignment(const char* target, double value)
{
    // The shortest form of a double that reads back exactly takes at most 24 characters, so 32 are
    // enough.
    char text[32];
    // Independent of the locale, so the decimal sign is a point whatever the user's language.
    // to_chars adds no terminating zero, hence the string is built from result.ptr: 20 for
    // LowerFrequencyLimit gives "LowerFrequencyLimit = 20;".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(target) + " = " + std::string(text, result.ptr) + ";";
}

// Collects only the options that were given, so the others keep the value the simulator already
// has: the library's default, or a circuit file's own setting.
void SetSimulatorParameters(VUMHandle simulator, const ImpedanceOptions& options)
{
    std::string text;
    if (options.LowerFrequency)
        text += Assignment("LowerFrequencyLimit", *options.LowerFrequency);
    if (options.HigherFrequency)
        text += Assignment("HigherFrequencyLimit", *options.HigherFrequency);
    if (options.FrequencyStep)
        text += Assignment("FrequencyStep", *options.FrequencyStep);
    if (options.Modes)
        text += Assignment("NumberOfModes", *options.Modes);
    if (options.Temperature)
        text += Assignment("Temperature", *options.Temperature);
    if (options.NoLosses)
        text += Assignment("Losses", 0);
    // One call for all assignments, since the library applies such a text as a whole or not at
    // all: a single refused value leaves every setting as it was. With no option given there is
    // nothing to send and the call is left out.
    if (!text.empty() && VUMSetParameter(simulator, text.c_str()) == nullptr)
        throw std::runtime_error("the library refuses the settings: " + format::LibraryError());
}

// Calculates the curve of the circuit and copies its points out, so the result outlives the
// circuit and the simulator. A thread count of 0 means as many as the process may run on.
std::vector<VUMTriple> InputImpedance(VUMHandle circuit, int threads)
{
    // Without a terminal the library gets no progress function at all, which also removes one set
    // earlier.
    VUMSetProgressFunction(CanShowProgressLine() ? ShowProgressLine : nullptr);
    const VUMHandle curve = VUMInputImpedanceOnThreads(circuit, threads);
    // Cleared before the result is looked at, so that an error message starts on an empty line.
    EndProgressLine();
    if (curve == nullptr)
        throw std::runtime_error("the calculation failed: " + format::LibraryError());
    const VUMHandle value = VUMGetValue(curve);
    // The first call, without a buffer, only asks for the curve's length; the second fills the
    // buffer and returns how many points it copied, to which the vector is then cut. The lower
    // bound of 0 keeps a negative answer from becoming a huge unsigned size.
    std::vector<VUMTriple> points(std::max(0, VUMGetTriples(value, nullptr, 0)));
    points.resize(
        std::max(0, VUMGetTriples(value, points.data(), static_cast<int>(points.size()))));
    return points;
}

// The common end of calculated and measured curves. Options.Minima and options.A4 matter only with
// options.Peaks; the plain curve is written without them.
void WriteCurveCsv(std::ostream& out, const ImpedanceOptions& options,
                   const std::vector<double>& frequencies,
                   const std::vector<std::complex<double>>& impedances, bool measured)
{
    if (options.Peaks)
        format::WriteResonancesCsv(out,
                                   format::FindResonances(frequencies, impedances,
                                                          {options.Minima, options.A4, measured}));
    else
        format::WriteImpedanceCsv(out, frequencies, impedances);
}

void WriteCsv(std::ostream& out, const ImpedanceOptions& options,
              const std::vector<VUMTriple>& curve)
{
    // Splits the library's triples into two parallel vectors, the form the measured curves already
    // have, so that both kinds go through WriteCurveCsv.
    std::vector<double> frequencies;
    std::vector<std::complex<double>> impedances;
    frequencies.reserve(curve.size());
    impedances.reserve(curve.size());
    for (const VUMTriple& point : curve) {
        frequencies.push_back(point.frequency);
        impedances.emplace_back(point.re, point.im);
    }
    WriteCurveCsv(out, options, frequencies, impedances, false);
}

// The file is opened only now, once the results are computed, so a failed run leaves it as it
// was.
void Write(const ImpedanceOptions& options, const std::function<void(std::ostream&)>& write)
{
    if (options.OutputFile.empty()) {
        write(std::cout);
        // Output may still sit in the buffer, so a full disk or a closed pipe shows in the
        // stream's state only after the flush.
        std::cout.flush();
        if (!std::cout)
            throw std::runtime_error("cannot write to standard output");
        return;
    }
    // Opening empties an existing file. Binary mode writes the line ends exactly as the writer
    // produced them.
    std::ofstream out(options.OutputFile, std::ios::binary);
    write(out);
    // Closed before the test because closing writes the last buffered bytes and can fail itself. A
    // file that could not be opened is caught by the same test, as the stream is then already in a
    // failed state.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the file \"" + options.OutputFile + "\"");
}

// The circuit of a circuit file, built as the program builds it for a calculation from the
// chosen block; the file's settings apply, the command line's options override them.
format::BuiltCircuitFile CircuitFromFile(const ImpedanceOptions& options, VUMHandle simulator)
{
    const auto circular = [](const std::string& block) {
        std::cerr << "vum-impedance: warning: circular reference: block \"" << block
                  << "\" is reached a second time and left out there\n";
    };
    try {
        return format::BuildCircuitFile(
            simulator, options.InputFile, options.Start, "--start NAME",
            [&] { SetSimulatorParameters(simulator, options); }, circular);
    } catch (const format::CircuitFileError& error) {
        // Passed on as a runtime_error, which main's handler for std::exception prints after the
        // program's name.
        throw std::runtime_error(error.what());
    }
}

// The reference points into built, so built must outlive its use.
const format::FingeringTable& FingeringsOf(const format::BuiltCircuitFile& built,
                                           const std::string& file)
{
    if (!built.Document.Fingerings)
        throw std::runtime_error("\"" + file + "\" has no fingering table");
    return *built.Document.Fingerings;
}

// The circuit file's curve, with --fingering's holes set first.
std::vector<VUMTriple> CircuitCurve(const ImpedanceOptions& options, VUMHandle simulator)
{
    const format::BuiltCircuitFile built = CircuitFromFile(options, simulator);
    if (options.Fingering) {
        // Done after the circuit is built, because the assignments name parameters of elements
        // that exist in the simulator only from then on. A fingering that sets nothing gives an
        // empty text, and the call is skipped.
        const std::string holes = design::FingeringAssignment(design::FindFingering(
            FingeringsOf(built, options.InputFile), *options.Fingering));
        if (!holes.empty() && VUMSetParameter(simulator, holes.c_str()) == nullptr)
            throw std::runtime_error("the library refuses the fingering: " + format::LibraryError());
    }
    return InputImpedance(built.Circuit.Main, options.Threads);
}

// Circuit files go their own way, since their settings must be merged with those of the command
// line while the circuit is built. For the other kinds the options are set directly, before the
// elements are added.
std::vector<VUMTriple> Calculate(const ImpedanceOptions& options, VUMHandle simulator)
{
    if (InputKindOf(options) == InputKind::Circuit)
        return CircuitCurve(options, simulator);
    SetSimulatorParameters(simulator, options);
    LibraryInstrument instrument(simulator);
    if (InputKindOf(options) == InputKind::Instrument)
        instrument.AddInstrumentFile(options.InputFile);
    else
        instrument.AddBoreList(options.InputFile);
    // Told before the check for an empty instrument, so that a file from which nothing could be
    // read still shows its warnings ahead of the error.
    const std::string warnings = format::ImportWarningsText(
        options.InputFile, static_cast<std::size_t>(instrument.ElementCount()),
        instrument.Warnings());
    if (!warnings.empty())
        std::cerr << "vum-impedance: warning: " << warnings << '\n';
    if (instrument.ElementCount() == 0)
        throw std::runtime_error("\"" + options.InputFile + "\" describes no element");
    return InputImpedance(instrument.MainCircuit(), options.Threads);
}

// Three decimals for the status line: 12.34567 becomes "12.346".
std::string Cents(double cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", cents);
    return text;
}

// The measured curve of the file, its warnings told on standard error.
format::MeasuredCurve ReadMeasured(const std::string& fileName,
                                   std::optional<format::MeasuredForm> form)
{
    format::ImportWarnings warnings;
    format::MeasuredCurve curve;
    try {
        curve = format::ReadMeasuredCurveFile(fileName, warnings, form);
    } catch (const format::MeasuredCurveError& error) {
        throw std::runtime_error(std::string("the measured curve: ") + error.what());
    }
    const std::string text =
        format::CurveWarningsText(fileName, curve.Frequencies.size(), warnings);
    if (!text.empty())
        std::cerr << "vum-impedance: warning: " << text << '\n';
    return curve;
}

// The resonances of a measured curve's file as a fingering table.
format::FingeringTable MeasuredTargetsOf(const std::string& fileName, bool minima)
{
    // No form is handed on here, so options.MeasuredForm has no effect on a curve that is fitted.
    format::FingeringTable targets = design::MeasuredTargets(
        ReadMeasured(fileName, std::nullopt),
        minima ? format::SoundingExtremum::Minimum : format::SoundingExtremum::Peak);
    // Without a single target the optimiser would have nothing to aim at, so this ends the run
    // with a message that names the kind of extremum looked for.
    if (targets.Rows.empty())
        throw std::runtime_error("the measured curve \"" + fileName + "\" holds no " +
                                 (minima ? "minimum" : "peak") + " to fit");
    return targets;
}

// Brings the circuit file's design in tune and writes the tuned file, the tuning tables before
// and after to standard output.
int RunOptimisation(const ImpedanceOptions& options)
{
    // Opened before the library is started, so a wrong file name fails without any library state
    // to clean up.
    const std::optional<format::OpenedFile> file = format::OpenDiskFile(options.InputFile);
    if (!file)
        throw std::runtime_error("cannot open the circuit file \"" + options.InputFile +
                                 "\": " + format::CannotOpenReason(options.InputFile));
    if (VUMRootObject() == nullptr)
        throw std::runtime_error("the simulation library does not start: " + format::LibraryError());
    design::OptimisationResult result;
    try {
        format::CircuitDocument document = format::ReadCircuitFile(file->Contents);
        format::CheckCircuitDocument(document);
        // Kept aside because a fit overwrites the document's table with the measured targets; it
        // is put back into the tuned document below, so the written file holds the design's own
        // fingerings and not the targets.
        const std::optional<format::FingeringTable> table = document.Fingerings;
        if (options.Fit)
            document.Fingerings = MeasuredTargetsOf(*options.Fit, options.Minima);
        // Without --start the block is looked up in the document, after CheckCircuitDocument has
        // accepted it.
        const std::string start = options.Start ? *options.Start : format::FindStartBlock(document);
        design::OptimisationSettings settings;
        settings.Global = options.Global;
        settings.Threads = options.Threads;
        result = design::Optimise(document, start, settings,
                                  [](const design::OptimisationProgress& progress) {
                                      ShowStatusLine(
                                          "optimising: " + std::to_string(progress.Evaluations) +
                                          " evaluations, worst " + Cents(progress.WorstCents) +
                                          " cents, mean " + Cents(progress.MeanCents) + " cents");
                                      // True lets the search go on; the callback only shows its
                                      // state.
                                      return true;
                                  });
        EndProgressLine();
        result.Tuned.Fingerings = table;
    } catch (const std::exception& error) {
        EndProgressLine();
        // The root takes every simulator with it, so nothing needs to be destroyed one by one
        // here.
        VUMRootDestroy();
        throw std::runtime_error(options.InputFile + ": " + error.what());
    }
    VUMRootDestroy();
    // The tuned file is written first; if that fails, the exception leaves before the tuning
    // tables are printed.
    Write(options, [&](std::ostream& out) { out << format::WriteCircuitFile(result.Tuned); });
    std::cout << "tuning before:\n";
    design::WriteTuningCsv(std::cout, result.Before);
    std::cout << "tuning after " << result.Evaluations << " evaluations:\n";
    design::WriteTuningCsv(std::cout, result.After);
    std::cout.flush();
    if (!std::cout)
        throw std::runtime_error("cannot write to standard output");
    return 0;
}

// The extra column of notes played in the time domain, or nothing without options.Played, in which
// case the input radius is not asked for either.
std::optional<design::PlayedColumn> Played(const ImpedanceOptions& options,
                                           const format::BuiltCircuitFile& built)
{
    if (!options.Played)
        return std::nullopt;
    return design::DefaultPlayedColumn(
        built.Document, design::InputRadius(built.Circuit.Main, built.Circuit.References));
}

// Needs no simulation library: the curve is read, its warnings are told, and it is written in the
// form a calculated one would have.
int ShowMeasured(const ImpedanceOptions& options)
{
    const format::MeasuredCurve curve = ReadMeasured(*options.MeasuredFile, options.MeasuredForm);
    Write(options, [&](std::ostream& out) {
        WriteCurveCsv(out, options, curve.Frequencies, curve.Impedances, true);
    });
    return 0;
}

// Measured curves and optimisation are settled first, as neither uses the simulator created below.
// MeasuredFile wins over Optimise, and Optimise over Tuning.
int Run(const ImpedanceOptions& options)
{
    if (options.MeasuredFile)
        return ShowMeasured(options);
    if (options.Optimise)
        return RunOptimisation(options);
    if (VUMRootObject() == nullptr)
        throw std::runtime_error("the simulation library does not start: " + format::LibraryError());
    const VUMHandle simulator =
        VUMCreateSimulator("vum-impedance", "FrequencyDomain", "MultiModal");
    if (simulator == nullptr)
        throw std::runtime_error("the library cannot create a simulator: " + format::LibraryError());
    try {
        if (options.Tuning) {
            const format::BuiltCircuitFile built = CircuitFromFile(options, simulator);
            // Called only for its exception: a circuit file without a fingering table is refused
            // before the table's calculation begins.
            FingeringsOf(built, options.InputFile);
            // The rows hold the finished results, so the simulator can be destroyed before they
            // are written.
            const std::vector<design::TuningRow> rows =
                design::TuningTable(simulator, built.Circuit.Main, built.Document, built.Elements,
                                    options.Threads, Played(options, built));
            VUMDestroySimulator(simulator);
            VUMRootDestroy();
            Write(options,
                  [&](std::ostream& out) { design::WriteTuningCsv(out, rows, options.Played); });
            return 0;
        }
        const std::vector<VUMTriple> curve = Calculate(options, simulator);
        VUMDestroySimulator(simulator);
        VUMRootDestroy();
        Write(options, [&](std::ostream& out) { WriteCsv(out, options, curve); });
    } catch (...) {
        VUMDestroySimulator(simulator);
        VUMRootDestroy();
        throw;
    }
    return 0;
}

} // namespace

// Exit codes: 0 for success and for the help text, 1 for a failed run, 2 for a wrong command line.
// The arena limit is set first, before any calculation can start threads.
int main(int argc, char** argv)
{
    // The calculation's threads allocate a little, once: arenas of their own would cost a short
    // run more in fresh pages than sharing the first one costs in waiting.
    mallopt(M_ARENA_MAX, 1);
    ImpedanceOptions options;
    try {
        options = ParseImpedanceOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "vum-impedance: " << error.what() << "\nTry 'vum-impedance --help'.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << ImpedanceUsage;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "vum-impedance: " << error.what() << '\n';
        return 1;
    }
}
