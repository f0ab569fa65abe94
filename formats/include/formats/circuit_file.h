// Circuit files (.kalvori): a whole drawn circuit as versioned, human-readable JSON — the
// simulator's settings, the grid option, every block with its parameters as written, every wire.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace format {

constexpr const char* CircuitFormatName = "kalvori-circuit";
// The version written; files of a higher version are refused, since they may hold what this
// reader would drop without a word.
constexpr int CircuitFormatVersion = 1;
// Block names are cut to this many characters where they are typed; longer ones are refused.
constexpr std::size_t MaxCircuitNameLength = 100;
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

struct CircuitDocument
{
    int Version = CircuitFormatVersion; // as read; writing always writes CircuitFormatVersion
    // Every parameter of the simulator, in the library's order.
    std::vector<CircuitParameter> Settings;
    bool SnapToGrid = false;
    std::vector<CircuitBlock> Blocks; // in drawing order
    // The wires of one output port appear in the order the port holds them: the calculation
    // continues the main line through the last and starts a side branch at each earlier one.
    // Writing the wires port by port, in the order of each port's list, keeps this exactly.
    std::vector<CircuitWire> Wires;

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

// Throws CircuitFileError for a text that is not a circuit file, malformed or truncated JSON
// (with the parser's line and column), a newer format version, a missing or wrongly typed field,
// two blocks of one name, a wire naming an unknown block or port or joining a block to itself,
// and an input port wired twice. Says nothing about the library: see CheckCircuitDocument.
CircuitDocument ReadCircuitFile(std::string_view text);

} // namespace format
