// Instrument files: reading one, with its branch files, into a tree of element and branch lines,
// and turning those lines into elements and branches through a sink.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <formats/instrument_file.h>

namespace format {
namespace {

// Each row holds the type code, the model, the name prefix and the parameter literals. The literal
// at position i belongs to field i + 1 of a line, since field 0 is the type code, and the first
// nullptr ends the list. Reordering literals therefore changes which column of a file feeds which
// parameter. Code 4 has no row, so the lookup gives null for it.
constexpr ElementKind Kinds[] = {
    {0, "BoreJump", "BJ", {".r1=", ".r2=", nullptr, nullptr}},
    {1, "Cylinder", "Cyl", {".length=", ".radius=", nullptr, nullptr}},
    {2, "Cone", "Con", {".length=", ".r1=", ".r2=", nullptr}},
    {3, "Besselhorn", "Bes", {".length=", ".r1=", ".r2=", ".flare="}},
    {5, "BentCylinder", "BCyl", {".length=", ".radius=", ".bendradius=", nullptr}},
    {6, "BentCone", "BCon", {".length=", ".r1=", ".r2=", ".bendradius="}},
    {7, "TerminationModel", "Term", {".termination=", nullptr, nullptr, nullptr}},
    {8, "ToneHole", "TH", {".radius=", ".height=", ".state=", ".radiation="}},
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and nobody frees
// it. Callers must handle null.
const ElementKind* FindElementKind(int code)
{
    for (const ElementKind& kind : Kinds)
        if (kind.Code == code)
            return &kind;
    return nullptr;
}

namespace {

// Control characters count as blanks like the space does, but NUL does not, and neither do bytes
// from 128 up, so UTF-8 text is never split inside a character.
bool IsSeparatorBlank(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Reads a quoted field starting at the opening quote; i ends after the closing quote, or at the
// end of the text when the quote is never closed.
std::string ReadQuoted(std::string_view text, std::size_t& i)
{
    std::string field;
    ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            // A doubled quote inside the field stands for one quote: "a""b" in the file gives a"b.
            if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        field += text[i++];
    }
    return field;
}

} // namespace

// A separator is a run of blanks, a comma, or a comma with blanks around it. So 1 2, 3 gives three
// fields, and 1,,3 gives "1", "" and "3". A comma at the very end adds no empty field.
std::vector<std::string> SplitFields(std::string_view line)
{
    // Text from the first NUL on is ignored; without one, find returns npos and substr keeps the
    // whole line.
    const std::string_view text = line.substr(0, line.find('\0'));
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < text.size() && IsSeparatorBlank(text[i]))
        ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            fields.push_back(ReadQuoted(text, i));
        } else {
            const std::size_t start = i;
            // The loop may stop at once, giving an empty field, but only on a comma, which is
            // consumed below. That is what keeps the outer loop moving forward.
            while (i < text.size() && !IsSeparatorBlank(text[i]) && text[i] != ',')
                ++i;
            fields.emplace_back(text.substr(start, i - start));
        }
        while (i < text.size() && IsSeparatorBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (i < text.size() && IsSeparatorBlank(text[i]))
                ++i;
        }
    }
    return fields;
}

namespace {

// Returns -1 for a character that is no digit of the base: 'a' is 10 in base 16 but -1 in base 10.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

// Leading spaces are skipped, then one prefix is taken: "0x", "$" or "x" for hexadecimal, or a
// sign for decimal. Digits are read up to the first character that is not one, so "$8" gives 8,
// "7abc" gives 7 and a field without digits gives 0.
int ConvertTypeCode(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    int base = 10;
    const std::string_view rest = field.substr(i);
    if (rest.rfind("0x", 0) == 0 || rest.rfind("0X", 0) == 0) {
        base = 16;
        i += 2;
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        base = 16;
        ++i;
    } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        ++i;
    }
    // Saturates just above INT_MAX: such a code is out of range whatever its sign.
    std::int64_t value = 0;
    // The sign counts only when nothing offending follows: "-5" gives -5, but "-5x" gives 5.
    bool offending = false;
    for (; i < field.size() && !offending; ++i) {
        const int digit = DigitValue(field[i], base);
        if (digit < 0)
            offending = true;
        else
            value = std::min<std::int64_t>(value * base + digit, std::int64_t{INT_MAX} + 1);
    }
    // The magnitude 2147483648 stands for everything too large. With a sign it becomes INT_MIN,
    // which is also the exact result for "-2147483648".
    if (value > INT_MAX)
        return negative && !offending ? INT_MIN : INT_MAX;
    return static_cast<int>(negative && !offending ? -value : value);
}

bool InstrumentLine::IsBranch() const
{
    return Code == BranchTypeCode;
}

namespace {

bool IsComment(std::string_view trimmed)
{
    return trimmed.empty() || trimmed.front() == ';';
}

// Reads files recursively, one ReadLines call per open file. It keeps references only, so the
// opener, the options and the warning list must outlive it.
class InstrumentReader
{
public:
    InstrumentReader(const FileOpener& open, const InstrumentReadOptions& options,
                     ImportWarnings& warnings)
        : Open(open), Options(options), Warnings(warnings)
    {
    }

    // Reads the file's lines into lines; false when it cannot be opened.
    bool Read(const std::string& name, std::vector<InstrumentLine>& lines)
    {
        const std::optional<OpenedFile> file = Open(name);
        if (!file)
            return false;
        // The outermost file goes on the stack too, so a branch that leads back to it is
        // recognized.
        Reading.push_back(file->Identity);
        ReadLines(name, file->Contents, lines);
        Reading.pop_back();
        return true;
    }

private:
    void ReadLines(const std::string& name, std::string_view contents,
                   std::vector<InstrumentLine>& lines)
    {
        // Every file, a branch file included, has its own header: the first line that is neither
        // blank nor a comment is dropped unread.
        bool headerSeen = false;
        int lineNumber = 0;
        for (const std::string& text : SplitTextLines(SkipByteOrderMark(contents))) {
            // Counted before anything is skipped, so that warnings give the line's position in the
            // file.
            ++lineNumber;
            const std::string_view trimmed = TrimControl(text);
            if (IsComment(trimmed))
                continue;
            if (!headerSeen) {
                headerSeen = true;
                continue;
            }
            InstrumentLine line;
            line.File = name;
            line.LineNumber = lineNumber;
            line.Fields = SplitFields(trimmed);
            // The type code is taken from field 0 below, so a line without fields must stop here.
            if (line.Fields.empty())
                continue;
            line.Code = ConvertTypeCode(line.Fields[0]);
            // A branch line is kept even when its file fails, with empty BranchLines and the cause
            // in Branch. A line with an unknown code is dropped.
            if (line.IsBranch())
                ReadBranch(line);
            else if (FindElementKind(line.Code) == nullptr) {
                Warn(line, "skipped: type code \"" + line.Fields[0] + "\" is not one of 0 to 8");
                continue;
            }
            lines.push_back(std::move(line));
        }
    }

    void ReadBranch(InstrumentLine& line)
    {
        if (line.Fields.size() < 2) {
            line.Branch = BranchState::NoFileName;
            Warn(line, "branch line names no file; the branch is empty");
            return;
        }
        line.BranchFile = line.Fields[1];
        // The stack holds the outermost file as well, so its size is the level the new branch
        // would have. With MaxBranchDepth 2, the outermost file and a first-level branch may
        // include files (sizes 1 and 2), and a second-level one may not (size 3).
        if (static_cast<int>(Reading.size()) > Options.MaxBranchDepth) {
            line.Branch = BranchState::TooDeep;
            Warn(line, "branch files nested deeper than " + std::to_string(Options.MaxBranchDepth) +
                           " levels; the branch is empty");
            return;
        }
        std::optional<OpenedFile> file = Open(line.BranchFile);
        const std::filesystem::path beside =
            std::filesystem::path(line.File).parent_path() / line.BranchFile;
        // The name as written has been tried first. "sub/a.txt" naming "b.txt" then falls back to
        // "sub/b.txt". When the including file has no folder, both paths are equal and a second
        // attempt is spared.
        if (!file && Options.Names == BranchNames::AsWrittenThenBesideIncludingFile &&
            std::filesystem::path(line.BranchFile).is_relative() && beside != line.BranchFile) {
            file = Open(beside.string());
            // The name changes only on success, so the warning below quotes what the file says.
            // The new name becomes the File of the nested lines, from which their own branches are
            // resolved.
            if (file)
                line.BranchFile = beside.string();
        }
        if (!file) {
            line.Branch = BranchState::CannotOpen;
            Warn(line, "branch file \"" + line.BranchFile +
                           "\" was not found or cannot be read; the branch is empty");
        } else if (std::find(Reading.begin(), Reading.end(), file->Identity) != Reading.end()) {
            line.Branch = BranchState::AlreadyBeingRead;
            Warn(line,
                 "branch file \"" + line.BranchFile + "\" includes itself; the branch is empty");
        } else {
            // Identities are compared, not names, so two spellings of one file are caught if the
            // opener gives them one identity. Popping afterwards lets the same file serve as a
            // branch again further on.
            Reading.push_back(file->Identity);
            ReadLines(line.BranchFile, file->Contents, line.BranchLines);
            Reading.pop_back();
        }
    }

    void Warn(const InstrumentLine& line, const std::string& reason)
    {
        Warnings.push_back({line.File, line.LineNumber, reason});
    }

    const FileOpener& Open;
    const InstrumentReadOptions& Options;
    ImportWarnings& Warnings;
    std::vector<std::string> Reading; // identities of the files being read, outermost first
};

} // namespace

// When the outermost file cannot be opened, Opened is false, Lines is empty and one warning tells
// why. Trouble with branch files leaves Opened true.
InstrumentReading ReadInstrument(const std::string& fileName, const FileOpener& open,
                                 const InstrumentReadOptions& options)
{
    InstrumentReading reading;
    InstrumentReader reader(open, options, reading.Warnings);
    reading.Opened = reader.Read(fileName, reading.Lines);
    if (!reading.Opened)
        reading.Warnings.push_back(CannotOpenWarning(fileName));
    return reading;
}

namespace {

// The field is compared as text, so "00" matches neither value. For anything but "0" and "1" the
// text is empty, and BuildInstrument still adds the element, without an assignment.
std::string TerminationText(const std::string& name, const std::vector<std::string>& fields)
{
    if (fields.size() < 2)
        return {};
    if (fields[1] == "0")
        return name + ".termination=Reflecting;";
    if (fields[1] == "1")
        return name + ".termination=Zorumski;";
    return {};
}

} // namespace

// A cylinder line with the fields 1, 0.5 and 0.01 and the name N gives
// "N.length=0.5;N.radius=0.01;". Values are copied unchecked. Missing fields leave their
// parameters out, and surplus fields are ignored.
std::string InstrumentAssignmentText(const ElementKind& kind, const std::string& name,
                                     const std::vector<std::string>& fields)
{
    if (kind.Code == TerminationTypeCode)
        return TerminationText(name, fields);
    std::string text;
    for (std::size_t i = 0; i < kind.Literals.size() && i + 1 < fields.size(); ++i) {
        if (kind.Literals[i] == nullptr)
            break;
        text += name + kind.Literals[i] + fields[i + 1] + ";";
    }
    return text;
}

// Walks the tree depth first in file order. BeginBranch and EndBranch come in pairs, also around a
// branch that could not be read, so the sink still sees an empty branch there.
void BuildInstrument(const std::vector<InstrumentLine>& lines, InstrumentSink& sink)
{
    for (const InstrumentLine& line : lines) {
        if (line.IsBranch()) {
            sink.BeginBranch();
            BuildInstrument(line.BranchLines, sink);
            sink.EndBranch();
            continue;
        }
        const ElementKind* kind = FindElementKind(line.Code);
        if (kind == nullptr)
            continue;
        const std::string name = sink.UniqueName(kind->Prefix);
        const std::string text = InstrumentAssignmentText(*kind, name, line.Fields);
        // The name is part of the text, so it has to be requested before the length is known; a
        // skipped line has already called UniqueName.
        if (text.size() > MaxImportAssignmentLength) {
            sink.SkipLine(line, "skipped: its assignment text would be longer than " +
                                    std::to_string(MaxImportAssignmentLength) + " characters");
            continue;
        }
        sink.AddElement(line, name, kind->Model, text);
    }
}

} // namespace format
