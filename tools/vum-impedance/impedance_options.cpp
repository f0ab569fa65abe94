// The command line of vum-impedance.
#include "impedance_options.h"

#include "option_values.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

// Turns the command line of vum-impedance into an ImpedanceOptions, or throws
// std::invalid_argument. ParseImpedanceOptions reads the arguments in one pass, noting values and
// file names in whatever order they come, and tests combinations only afterwards, when all of them
// are known. Several of those tests ask InputKindOf how the input file is to be read, so the file
// name has to be stored before they run. The usage text states the same rules in words: a new
// option needs its entry here, its branch in the parsing chain and, where it excludes others, its
// test.
const char* const ImpedanceUsage =
    R"(Usage: vum-impedance [options] FILE
       vum-impedance [options] --measured FILE

Computes the input impedance of an instrument file (*.ins), a circuit file saved by Kalvori
(*.kalvori) or a bore list (any other file: position and diameter pairs in centimetres) and
writes it as CSV: a header line, then frequency (Hz), real part, imaginary part and magnitude
(acoustic ohms, Pa*s/m^3) and phase (degrees).
A branch file name of an instrument file is taken as written (relative to the working folder)
and, when no such file exists, from the folder of the file naming it.
A circuit file is calculated as the program calculates it from the block chosen for the
calculation: everything downstream of that block. Its simulator settings apply unless an
option below overrides them.

Options:
  --fmin HZ           lowest frequency (library default 10)
  --fmax HZ           highest frequency (library default 1800)
  --fstep HZ          frequency step (library default 2)
  --modes N           number of modes; 1 is the plane-wave calculation (default 1)
  --temperature C     air temperature in degrees Celsius (default 20)
  --no-losses         without visco-thermal losses
  --threads N         compute on N threads; 1 is this program's own thread alone (default:
                      as many as it may run on, fewer for a short calculation)
  --peaks             write the resonances instead of the curve: interpolated frequency (Hz),
                      magnitude (acoustic ohms), Q, nearest note and its cents, ratio to the
                      first peak and its cents from the nearest whole number, kind
  --minima            with --peaks: the minima of the magnitude as well
  --a4 HZ             with --peaks: the frequency of A4 the notes are named by (default 440)
  --instrument        read FILE as an instrument file whatever its extension
  --bore-list         read FILE as a bore list whatever its extension
  --circuit           read FILE as a circuit file whatever its extension
  --start NAME        the block of a circuit file to calculate from (default: the one block
                      that no wire feeds)
  --tuning            for a circuit file with a fingering table: write its tuning table
                      instead: fingering, note, target_hz, frequency (the register's peak, or
                      minimum for a flute's table), cents from the target, q, magnitude
  --played            with --tuning: play each fingering in the time domain as well (half a
                      second; a reed for a table at the peaks, a jet at the minima, as vum-play
                      plays them) and add the columns played_hz and played_cents
  --fingering NAME    for a circuit file with a fingering table: calculate with the holes of
                      the fingering NAME set as it sets them
  --optimise          for a circuit file with a fingering table and free parameters
                      ("optimise": {"free": [...]}): change the free parameters within their
                      bounds until every fingering plays its note, by BOBYQA from the design
                      as it is; write the tuned circuit file to the file of -o and the tuning
                      tables before and after to standard output. The file's settings apply.
  --global            with --optimise: a global search (MLSL), polished by BOBYQA
  --fit CSV           with --optimise: make the design resonate where the measured input
                      impedance of CSV does (frequency with real and imaginary parts, or
                      magnitude and phase in degrees; the delimiter and a header detected),
                      at its peaks, or with --minima its minima, instead of the fingering
                      table's notes (the tuned file keeps its table)
  --measured FILE     read a measured curve from FILE (CSV or text: frequency in Hz with the
                      real and imaginary parts, or the magnitude and the phase in degrees) in
                      place of calculating one, and write it (or with --peaks its resonances,
                      noise allowed for) as a calculated one; give no input file then
  --measured-form F   the form of a measured file whose header names none: re-im (the
                      default) or mag-phase
  -o, --output FILE   write to FILE instead of standard output
  -h, --help          show this help
)";

namespace {

// MeasuredFormNamed decides which names are accepted, while the message spells them out by hand,
// so a new form has to be added to the text here as well.
format::MeasuredForm ParseMeasuredForm(const std::string& option, const std::string& text)
{
    if (const std::optional<format::MeasuredForm> form = format::MeasuredFormNamed(text))
        return *form;
    throw std::invalid_argument("the value of " + option + " must be re-im or mag-phase: \"" +
                                text + "\"");
}

// Compares only what the command line gave. A limit given alone passes, because its partner then
// comes from the defaults or the circuit file's settings, which aren't known here.
void CheckFrequencyRange(const ImpedanceOptions& options)
{
    // Equal limits are refused too: --fmin 100 --fmax 100 fails, since 100 is not above 100.
    if (options.LowerFrequency && options.HigherFrequency &&
        !(*options.HigherFrequency > *options.LowerFrequency))
        throw std::invalid_argument(
            "The maximum frequency must be higher than the lower frequency limit.");
    if (options.FrequencyStep && !(*options.FrequencyStep > 0))
        throw std::invalid_argument("f_step must be greater than 0.");
}

// The optimisation calculates as the file says and writes a circuit file, nothing else.
void CheckOptimisation(const ImpedanceOptions& options)
{
    // Comes before the early return below, which would otherwise let --global or --fit through
    // without --optimise. With both given, the message names --global.
    if ((options.Global || options.Fit) && !options.Optimise)
        throw std::invalid_argument(std::string(options.Global ? "--global" : "--fit") +
                                    " applies to --optimise only");
    if (!options.Optimise)
        return;
    // InputKindOf reads the input file's name unless a kind was forced, so this runs only after
    // the caller has stored it.
    if (InputKindOf(options) != InputKind::Circuit)
        throw std::invalid_argument("--optimise applies to circuit files only");
    if (options.OutputFile.empty())
        throw std::invalid_argument("--optimise needs -o FILE, the tuned circuit file to write");
    // The options that would override the file's settings or ask for another output. --threads and
    // --start are left out and so may go with --optimise, as may --minima, which picks the target
    // of --fit. --played is not listed either, but cannot get through: it needs --tuning, which is
    // refused here, and the caller tests that next.
    const std::pair<bool, const char*> others[] = {
        {options.LowerFrequency.has_value(), "--fmin"},
        {options.HigherFrequency.has_value(), "--fmax"},
        {options.FrequencyStep.has_value(), "--fstep"},
        {options.Modes.has_value(), "--modes"},
        {options.Temperature.has_value(), "--temperature"},
        {options.NoLosses, "--no-losses"},
        {options.Peaks, "--peaks"},
        {options.Tuning, "--tuning"},
        {options.Fingering.has_value(), "--fingering"}};
    // The first entry in table order is the one reported, not the first typed: --peaks --fmin 50
    // names --fmin.
    for (const auto& [given, name] : others)
        if (given)
            throw std::invalid_argument(std::string("--optimise cannot be given with ") + name);
}

} // namespace

// The order of the steps matters: help ends the checks first, then a measured curve takes its own
// path without an input file, and only then is the one input file required and the rest tested
// against its kind. An option given twice keeps its last value, and of --instrument, --bore-list
// and --circuit the last one typed wins.
ImpedanceOptions ParseImpedanceOptions(const std::vector<std::string>& arguments)
{
    ImpedanceOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A reference to the element itself, so it still names the option after value() has moved
        // i, and the parsers' messages name the option rather than its value.
        const std::string& argument = arguments[i];
        // Moves i as a side effect, so a branch must call it exactly once. With --fmin 50 a.ins, i
        // goes from 0 to 1 here, the loop steps to 2, and a.ins is taken as the file. The next
        // word is taken whatever it looks like, which lets --temperature -5 work but also makes -o
        // --peaks write to a file called --peaks.
        const auto value = [&]() -> const std::string& { return tool::OptionValue(arguments, i); };
        if (argument == "-h" || argument == "--help")
            options.Help = true;
        else if (argument == "--fmin")
            options.LowerFrequency = tool::ParseNumber(argument, value());
        else if (argument == "--fmax")
            options.HigherFrequency = tool::ParseNumber(argument, value());
        else if (argument == "--fstep")
            options.FrequencyStep = tool::ParseNumber(argument, value());
        else if (argument == "--modes")
            options.Modes = tool::ParseCount(argument, value());
        else if (argument == "--threads")
            options.Threads = tool::ParseCount(argument, value());
        else if (argument == "--temperature")
            options.Temperature = tool::ParseNumber(argument, value());
        else if (argument == "--no-losses")
            options.NoLosses = true;
        else if (argument == "--peaks")
            options.Peaks = true;
        else if (argument == "--minima")
            options.Minima = true;
        else if (argument == "--a4")
            options.A4 = tool::ParsePositive(argument, value());
        else if (argument == "--instrument")
            options.Kind = InputKind::Instrument;
        else if (argument == "--bore-list")
            options.Kind = InputKind::BoreList;
        else if (argument == "--circuit")
            options.Kind = InputKind::Circuit;
        else if (argument == "--start")
            options.Start = value();
        else if (argument == "--tuning")
            options.Tuning = true;
        else if (argument == "--played")
            options.Played = true;
        else if (argument == "--fingering")
            options.Fingering = value();
        else if (argument == "--optimise")
            options.Optimise = true;
        else if (argument == "--global")
            options.Global = true;
        else if (argument == "--fit")
            options.Fit = value();
        else if (argument == "--measured")
            options.MeasuredFile = value();
        else if (argument == "--measured-form")
            options.MeasuredForm = ParseMeasuredForm(argument, value());
        else if (argument == "-o" || argument == "--output")
            options.OutputFile = value();
        else if (argument.size() > 1 && argument[0] == '-')
            throw std::invalid_argument("unknown option " + argument);
        else
            files.push_back(argument);
    }
    // Skips the checks on combinations, so --help works without an input file. A bad value or
    // unknown option anywhere on the line has already thrown in the loop.
    if (options.Help)
        return options;
    // A measured curve replaces the calculation, so this path returns without setting InputFile or
    // testing the frequency range. Code that gets these options must look at MeasuredFile before
    // it uses InputFile.
    if (options.MeasuredFile) {
        if (!files.empty())
            throw std::invalid_argument("--measured reads a curve in place of calculating one: "
                                        "give no input file with it");
        if (options.Tuning || options.Fingering || options.Start || options.Optimise)
            throw std::invalid_argument("--measured cannot be given with --tuning, --fingering, "
                                        "--start or --optimise");
        return options;
    }
    // Reached only without --measured, so a form given here has no file to apply to.
    if (options.MeasuredForm)
        throw std::invalid_argument("--measured-form applies to --measured only");
    // Throws unless exactly one file was named. The checks from here on may call InputKindOf, so
    // none of them can move above this line.
    options.InputFile = tool::TheInputFile(files);
    CheckFrequencyRange(options);
    if (options.Start && InputKindOf(options) != InputKind::Circuit)
        throw std::invalid_argument("--start applies to circuit files only");
    // With both options given, the message names --tuning; their conflict with each other is
    // tested further down.
    if ((options.Tuning || options.Fingering) && InputKindOf(options) != InputKind::Circuit)
        throw std::invalid_argument(std::string(options.Tuning ? "--tuning" : "--fingering") +
                                    " applies to circuit files only");
    // Runs ahead of the --tuning rules below, so --optimise with --tuning is reported as a
    // conflict of --optimise.
    CheckOptimisation(options);
    if (options.Played && !options.Tuning)
        throw std::invalid_argument("--played applies to --tuning only");
    // A tuning table covers the fingerings of the file and is an output of its own, so neither a
    // single fingering nor the list of resonances can be asked for beside it. If both were given,
    // --fingering is named.
    if (options.Tuning && (options.Fingering || options.Peaks))
        throw std::invalid_argument(std::string("--tuning cannot be given with ") +
                                    (options.Fingering ? "--fingering" : "--peaks"));
    return options;
}

// A kind forced by an option wins over the extension, so --bore-list reads horn.kalvori as a bore
// list. Otherwise the answer depends on InputFile alone; the file is not opened, and a wrong
// extension is not noticed here.
InputKind InputKindOf(const ImpedanceOptions& options)
{
    if (options.Kind != InputKind::ByExtension)
        return options.Kind;
    // Only the part from the last dot counts: tube.v2.ins gives .ins. A name without a dot, or one
    // that is nothing but .ins, has an empty extension and so ends up as a bore list.
    std::string extension = std::filesystem::path(options.InputFile).extension().string();
    // Lower case makes HORN.INS match as well. The cast to unsigned char is needed because tolower
    // is undefined for negative values, which a plain char can hold for bytes outside ASCII.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".ins")
        return InputKind::Instrument;
    // Whatever is not recognised falls to the bore list, so a new file type needs its test before
    // this line.
    return extension == ".kalvori" ? InputKind::Circuit : InputKind::BoreList;
}
