// The command line of vum-impedance.
#pragma once

#include <formats/measured_impedance.h>
#include <formats/note_names.h>
#include <optional>
#include <string>
#include <vector>

enum class InputKind {
    ByExtension, // .ins: instrument file, .kalvori: circuit file, anything else: bore list
    Instrument,
    BoreList,
    Circuit,
};

struct ImpedanceOptions
{
    std::string InputFile;
    std::string OutputFile; // empty: standard output
    InputKind Kind = InputKind::ByExtension;
    // The block a circuit file's calculation starts from; unset: the one block no wire feeds.
    std::optional<std::string> Start;
    // Unset values keep the library's defaults.
    std::optional<double> LowerFrequency;
    std::optional<double> HigherFrequency;
    std::optional<double> FrequencyStep;
    std::optional<int> Modes;
    int Threads = 0; // 0: as many as the process may run on
    std::optional<double> Temperature;
    bool NoLosses = false;
    bool Peaks = false;
    bool Minima = false;           // with Peaks: the minima of |Z| as well
    double A4 = format::DefaultA4; // with Peaks: the tuning the notes are named in, hertz
    // Circuit files with a fingering table: the tuning table instead of the curve, or the curve
    // (or its peaks) with the fingering of this name applied.
    bool Tuning = false;
    bool Played = false; // with Tuning: each fingering played in the time domain as well
    std::optional<std::string> Fingering;
    // Circuit files with a fingering table and free parameters: bring the design in tune and
    // write the tuned circuit file to OutputFile; Global: by a global search.
    bool Optimise = false;
    bool Global = false;
    // With Optimise: the targets are the resonances of the measured curve of this CSV file (its
    // peaks, or with Minima its minima) instead of the fingering table's notes.
    std::optional<std::string> Fit;
    // A measured curve read in place of a calculation (no input file then), in the form asked
    // for when its header does not name one.
    std::optional<std::string> MeasuredFile;
    std::optional<format::MeasuredForm> MeasuredForm;
    bool Help = false;
};

// The options of the arguments (without the program name); throws std::invalid_argument with
// a message for the user when they are wrong.
ImpedanceOptions ParseImpedanceOptions(const std::vector<std::string>& arguments);

// How the input is read: Instrument, BoreList or Circuit, never ByExtension.
InputKind InputKindOf(const ImpedanceOptions& options);

extern const char* const ImpedanceUsage;
