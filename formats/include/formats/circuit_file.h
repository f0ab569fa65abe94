// Circuit files (.kalvori): a whole drawn circuit as versioned, human-readable JSON — the
// simulator's settings, the grid option, every block with its parameters as written, every wire.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace format {

constexpr const char* CircuitFormatName = "kalvori-circuit";
// Version 1 holds the circuit, version 2 adds the fingering table and the optimisation problem.
// A document is written in the lowest version that holds it, so that a file without either
// still opens in a program that reads version 1 only. Files above the newest version are refused, since they may hold
// what this reader would drop without a word.
constexpr int CircuitFormatVersion = 1;
constexpr int NewestCircuitFormatVersion = 2;
// Block names are cut to this many characters where they are typed; longer ones are refused.
constexpr std::size_t MaxCircuitNameLength = 100;
// The library's prototype of the blocks a fingering sets.
constexpr const char* ToneHolePrototype = "ToneHole";
// A block's corner lies from 0 to this many pixels right and down: a canvas of 2^20 pixels a
// side holds about 500 screens each way, and bounds what the program computes from a position.
// Positions the program writes never exceed it, so every file it writes reads back.
constexpr int MaxCircuitCoordinate = 1 << 20;
// Every block has one output port and one input port, both numbered 0, in this version.
constexpr int CircuitPortsPerSide = 1;

// A parameter as its definition string reads it: "Cone.r2 = Cyl.radius*1.5" is kept as the name
// "r2" and the value "Cyl.radius*1.5", an expression as written, never its number. A simulator
// setting has its bare name ("FrequencyStep").
struct CircuitParameter
{
    std::string Name;
    std::string Value;

    bool operator==(const CircuitParameter& other) const;
};

struct CircuitBlock
{
    std::string Name;      // unique within the circuit
    std::string Prototype; // the library's model name; empty for a block without a model
    int Left = 0;          // the top-left corner on the canvas, in pixels
    int Top = 0;
    std::vector<CircuitParameter> Parameters; // in the library's order

    bool operator==(const CircuitBlock& other) const;
};

// From output port Output of block From to input port Input of block To.
struct CircuitWire
{
    std::string From;
    int Output = 0;
    std::string To;
    int Input = 0;

    bool operator==(const CircuitWire& other) const;
};

// The note a fingering should play: a note name as NoteFrequency reads it ("E3", "Bb3"), or,
// when Name is empty, a frequency in hertz.
struct TargetNote
{
    std::string Name;
    double Frequency = 0;

    bool operator==(const TargetNote& other) const;
};

// The state a fingering gives a ToneHole block: "Open" or "Closed", as the library spells them.
struct HoleSetting
{
    std::string Block;
    std::string State;

    bool operator==(const HoleSetting& other) const;
};

// One row of a fingering table: a name, the note it should play, the register it plays in
// (1: the first resonance of the kind the table names) and the holes it sets; holes it does not
// name keep their state as the blocks hold it.
struct Fingering
{
    std::string Name; // unique within the table
    TargetNote Note;
    int Register = 1;
    std::vector<HoleSetting> Holes; // in the file's order
    // How much its deviation counts when the instrument is brought in tune; 0 or more. Written
    // only when it is not 1.
    double Weight = 1;

    bool operator==(const Fingering& other) const;
};

// Which extremum of |Z| a note sounds at: the peaks for reed and lip instruments, the minima
// for flutes.
enum class SoundingExtremum { Peak, Minimum };

struct FingeringTable
{
    double A4 = 440; // hertz, for the note names
    SoundingExtremum Resonance = SoundingExtremum::Peak;
    std::vector<Fingering> Rows;

    bool operator==(const FingeringTable& other) const;
};

// A parameter an optimisation may change, between its bounds (in the parameter's unit).
struct FreeParameter
{
    std::string Block;
    std::string Parameter;
    double Min = 0;
    double Max = 0;

    bool operator==(const FreeParameter& other) const;
};

// What an optimisation may change to bring the fingering table's notes in tune; everything else
// stays as written, and expressions still hold.
struct OptimisationProblem
{
    std::vector<FreeParameter> Free; // in the file's order

    bool operator==(const OptimisationProblem& other) const;
};

struct CircuitDocument
{
    int Version = CircuitFormatVersion; // as read; written as 2 with fingerings, 1 without
    // Every parameter of the simulator, in the library's order.
    std::vector<CircuitParameter> Settings;
    bool SnapToGrid = false;
    std::vector<CircuitBlock> Blocks; // in drawing order
    // The wires of one output port appear in the order the port holds them: the calculation
    // continues the main line through the last and starts a side branch at each earlier one.
    // Writing the wires port by port, in the order of each port's list, keeps this exactly.
    std::vector<CircuitWire> Wires;
    // Version 2 only; a table may have no rows, a problem no free parameters.
    std::optional<FingeringTable> Fingerings;
    std::optional<OptimisationProblem> Optimise;

    // The same circuit, whatever version each was read from: a version 2 file without a
    // fingering table holds what version 1 holds, and is written as such.
    bool operator==(const CircuitDocument& other) const;
};

// Every refusal of a circuit file or document; the message names what is wrong and where.
class CircuitFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Pretty JSON with a fixed key order. Throws CircuitFileError for a text that is not UTF-8.
std::string WriteCircuitFile(const CircuitDocument& document);

// Throws CircuitFileError, as ReadCircuitFile does, for a free parameter of the document's
// optimisation problem that names no block or no parameter the block gives, whose value is not
// a plain number, whose bounds do not hold it or whose min is not below its max, or that is
// named twice; nothing for a document without a problem.
void CheckOptimisationProblem(const CircuitDocument& document);

// The version a document is written in: 2 with a fingering table or an optimisation problem,
// else 1.
int CircuitVersionOf(const CircuitDocument& document);

// A parameter's text as a plain number ("12.5", "-3e-2"); nullopt for an expression or a name.
std::optional<double> PlainNumber(const std::string& text);

// Throws CircuitFileError for a text that is not a circuit file, malformed or truncated JSON
// (with the parser's line and column), a newer format version, a missing or wrongly typed field,
// two blocks of one name, a wire naming an unknown block or port or joining a block to itself,
// and an input port wired twice; a fingering table with a malformed field, two rows of one name,
// a note that is neither a note name nor a positive frequency, a register below 1, a state other
// than "Open" or "Closed", a weight below 0, or a hole naming a block that is not a ToneHole; an
// optimisation problem whose free parameter names no block, no parameter the block writes, one
// whose value is not a plain number (an expression follows others, it is not free), bounds with
// min not below max or not holding the value, or a parameter named twice. Says nothing about
// the library: see CheckCircuitDocument.
CircuitDocument ReadCircuitFile(std::string_view text);

} // namespace format
