// Instrument files: reading one, with its branch files, into a tree of element and branch lines,
// and turning those lines into elements and branches through a sink.
#pragma once

#include <array>
#include <cstddef>
#include <formats/import_warnings.h>
#include <formats/text_input.h>
#include <string>
#include <string_view>
#include <vector>

namespace format {

// The type codes: library model, name prefix and parameter literals.
// Code 4 names a branch file instead of an element.
constexpr int BranchTypeCode = 4;
constexpr int TerminationTypeCode = 7;

struct ElementKind
{
    int Code;
    const char* Model;
    const char* Prefix;
    // The parameter literal put before fields 1 to 4; nullptr where the code uses no such field.
    // The termination's field 1 is a choice, not a value (see InstrumentAssignmentText).
    std::array<const char*, 4> Literals;
};

// The kind of an element code, or nullptr for the branch code and codes outside 0 to 8.
const ElementKind* FindElementKind(int code);

// Splits an element line into its fields.
// Fields are separated by a comma, by a run of characters with codes 1 to 32, or by both. Two
// commas with only blanks between them enclose an empty field, a comma at the very beginning
// yields an empty first field and a comma at the very end adds no field. A field beginning with
// a double quote runs to the next double quote that is not doubled; inside it "" stands for ",
// and commas and blanks belong to the field. A zero character ends the text, as it ends a
// zero-terminated string.
std::vector<std::string> SplitFields(std::string_view line);

// Converts a line's first field into its type code.
// Leading blanks are skipped; then either an optional "+" or "-" with decimal digits, or one of
// "$", "x", "X", "0x", "0X" with hexadecimal digits. A field that ends after its digits gives
// their number (negated after "-"). Otherwise the code is the number formed by the digits
// before the first other character, without the sign, and 0 when no digit precedes it: "3.0"
// gives 3, "-3.0" gives 3, letters give 0. A number beyond the range of 32-bit integers gives
// a value outside the codes in use, so the line is skipped rather than read as a wrapped code.
int ConvertTypeCode(std::string_view field);

enum class BranchNames {
    AsWritten, // passed to the opener unchanged, so relative to the working folder
    // A relative name that cannot be opened as written is looked for in the folder of the file
    // that names it, so an instrument opened from anywhere finds the branch files beside it.
    AsWrittenThenBesideIncludingFile,
};

enum class BranchState {
    Read,
    NoFileName,
    CannotOpen,
    AlreadyBeingRead, // names a file that includes it, directly or through other branch files
    TooDeep,
};

// One element line (codes 0 to 3, 5 to 8) or branch line (code 4) of an instrument file.
struct InstrumentLine
{
    std::string File; // the name the file was opened by
    int LineNumber = 0;
    int Code = 0;
    std::vector<std::string> Fields; // field 0 is the type code
    // Branch lines only: the branch file's name as opened, what became of it, and its lines.
    std::string BranchFile;
    BranchState Branch = BranchState::Read;
    std::vector<InstrumentLine> BranchLines;

    bool IsBranch() const;
};

struct InstrumentReadOptions
{
    BranchNames Names = BranchNames::AsWritten;
    // Branch files nested deeper than this are not read.
    int MaxBranchDepth = 32;
};

struct InstrumentReading
{
    bool Opened = false; // whether the top file could be opened
    std::vector<InstrumentLine> Lines;
    // What was skipped and why, in reading order, for callers that report it.
    ImportWarnings Warnings;
};

// Comments (empty or ";" lines) are ignored and each file's first other line is its header.
// Lines of codes outside 0 to 8 are left out with a warning, as is a top file that cannot be
// opened. Branch files are read depth first; a branch that
// is not read (no name, cannot be opened, already being read, too deep) keeps no lines.
InstrumentReading ReadInstrument(const std::string& fileName, const FileOpener& open,
                                 const InstrumentReadOptions& options = {});

// The longest assignment text an import hands to the library.
constexpr std::size_t MaxImportAssignmentLength = 999;

// The assignment text of an element line.
// For each value field present, in field order: name, the kind's literal, the field, ";".
// fields[0] is the type code and is not used. For the termination, field 1 "0" gives
// name.termination=Reflecting; and "1" gives name.termination=Zorumski; anything else nothing.
std::string InstrumentAssignmentText(const ElementKind& kind, const std::string& name,
                                     const std::vector<std::string>& fields);

// Receives the elements and branches of an instrument, so that the program and the command-line
// tools each create their own kind of element.
class InstrumentSink
{
public:
    virtual ~InstrumentSink() = default;
    // The name for a new element: the prefix, or the prefix with the smallest free counter. It
    // stays free until AddElement receives it, so a line skipped after naming uses up no name.
    virtual std::string UniqueName(const std::string& prefix) = 0;
    // Creates the element of the line under that name with the model, sends it the assignment
    // text (possibly empty), then appends it to the current chain.
    virtual void AddElement(const InstrumentLine& line, const std::string& name,
                            const std::string& model, const std::string& assignments) = 0;
    // A side branch begins: elements go into a new nested chain until EndBranch.
    virtual void BeginBranch() = 0;
    virtual void EndBranch() = 0;
    // A line that makes nothing, with what became of it; ignored unless the caller reports it.
    virtual void SkipLine(const InstrumentLine& /*line*/, const std::string& /*reason*/) {}
};

// Walks the lines depth first. A line whose assignment text would exceed
// MaxImportAssignmentLength makes no element: a cut text would set other values than written.
void BuildInstrument(const std::vector<InstrumentLine>& lines, InstrumentSink& sink);

} // namespace format
