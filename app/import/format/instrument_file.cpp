// Reading an instrument file, with its branch files, into a tree of element and branch lines.
#include "import/format/instrument_file.h"

#include "import/format/byte_order_mark.h"
#include "import/format/control_trim.h"
#include "import/format/element_kind.h"
#include "import/format/field_splitter.h"
#include "import/format/text_lines.h"
#include "import/format/type_code.h"

#include <algorithm>
#include <filesystem>

namespace format {

// Reads an instrument file and the branch files it names into nested InstrumentLine records,
// without creating elements. ReadInstrument starts an InstrumentReader, whose ReadLines and
// ReadBranch call each other for nested files. The stack of identities in Reading bounds that
// recursion, by depth and by refusing a file that is still open further out. Problems inside the
// tree become notices and reading goes on; only a main file that cannot be opened clears Opened.
bool InstrumentLine::IsBranch() const
{
    return Code == BranchTypeCode;
}

namespace {

bool IsComment(std::string_view trimmed)
{
    return trimmed.empty() || trimmed.front() == ';';
}

// Holds references to the opener, the options and the notices, so all three must outlive it.
class InstrumentReader
{
public:
    InstrumentReader(const FileOpener& open, const InstrumentReadOptions& options,
                     std::vector<std::string>& notices)
        : Open(open), Options(options), Notices(notices)
    {
    }

    // Reads the file's lines into lines; false when it cannot be opened.
    bool Read(const std::string& name, std::vector<InstrumentLine>& lines)
    {
        const std::optional<OpenedFile> file = Open(name);
        if (!file)
            return false;
        // Pushed before the lines are read, so that a branch naming the main file is recognised as
        // a cycle.
        Reading.push_back(file->Identity);
        ReadLines(name, file->Contents, lines);
        Reading.pop_back();
        return true;
    }

private:
    void ReadLines(const std::string& name, std::string_view contents,
                   std::vector<InstrumentLine>& lines)
    {
        bool headerSeen = false;
        int lineNumber = 0;
        for (const std::string& text : SplitTextLines(SkipByteOrderMark(contents))) {
            // Counted before anything is skipped, so notices give the line's real place in the
            // file, with comments and header included.
            ++lineNumber;
            const std::string_view trimmed = TrimControl(text);
            if (IsComment(trimmed))
                continue;
            // The first line that is neither blank nor a comment is the header and is dropped;
            // this applies to each branch file as well.
            if (!headerSeen) {
                headerSeen = true;
                continue;
            }
            InstrumentLine line;
            line.File = name;
            line.LineNumber = lineNumber;
            line.Fields = SplitFields(trimmed);
            if (line.Fields.empty())
                continue;
            line.Code = ConvertTypeCode(line.Fields[0]);
            if (line.IsBranch())
                ReadBranch(line);
            else if (FindElementKind(line.Code) == nullptr) {
                Note(line, "type code " + line.Fields[0] + " is not one of 0 to 7; line skipped");
                continue;
            }
            // Branch lines are kept whatever became of their file, with the outcome in Branch;
            // only lines with unknown codes are left out.
            lines.push_back(std::move(line));
        }
    }

    void ReadBranch(InstrumentLine& line)
    {
        if (line.Fields.size() < 2) {
            line.Branch = BranchState::NoFileName;
            Note(line, "branch line without a file name; empty branch");
            return;
        }
        line.BranchFile = line.Fields[1];
        // Reading already holds the main file, so its size is the depth of the new branch. With a
        // limit of 1, a branch in the main file passes (1 > 1 is false) and one inside that branch
        // is refused (2 > 1).
        if (static_cast<int>(Reading.size()) > Options.MaxBranchDepth) {
            line.Branch = BranchState::TooDeep;
            Note(line, "branch files nested deeper than " + std::to_string(Options.MaxBranchDepth) +
                           " levels; empty branch");
            return;
        }
        std::optional<OpenedFile> file = Open(line.BranchFile);
        // For a line in horns/a.txt naming b.txt this is horns/b.txt. It equals the written name
        // when the including file has no directory part, and the test below then avoids a second,
        // identical attempt.
        const std::filesystem::path beside =
            std::filesystem::path(line.File).parent_path() / line.BranchFile;
        if (!file && Options.Names == BranchNames::AsWrittenThenBesideIncludingFile &&
            std::filesystem::path(line.BranchFile).is_relative() && beside != line.BranchFile) {
            file = Open(beside.string());
            if (file)
                line.BranchFile = beside.string();
        }
        if (!file) {
            line.Branch = BranchState::CannotOpen;
            // Compares identities, not names, so a cycle is found even when the file is reached by
            // another path. Only files still being read count; the same branch file may be used
            // twice side by side.
            Note(line, "branch file \"" + line.BranchFile + "\" cannot be opened; empty branch");
        } else if (std::find(Reading.begin(), Reading.end(), file->Identity) != Reading.end()) {
            line.Branch = BranchState::AlreadyBeingRead;
            Note(line, "branch file \"" + line.BranchFile +
                           "\" is already being read (it includes itself); empty branch");
        } else {
            Reading.push_back(file->Identity);
            ReadLines(line.BranchFile, file->Contents, line.BranchLines);
            // Removed once the file is done, which restores the depth for the next line of the
            // including file.
            Reading.pop_back();
        }
    }

    void Note(const InstrumentLine& line, const std::string& what)
    {
        Notices.push_back(line.File + ":" + std::to_string(line.LineNumber) + ": " + what);
    }

    const FileOpener& Open;
    const InstrumentReadOptions& Options;
    std::vector<std::string>& Notices;
    std::vector<std::string> Reading; // identities of the files being read, outermost first
};

} // namespace

InstrumentReading ReadInstrument(const std::string& fileName, const FileOpener& open,
                                 const InstrumentReadOptions& options)
{
    InstrumentReading reading;
    // The reader writes notices straight into the result, so they are kept even when Opened ends
    // up false.
    InstrumentReader reader(open, options, reading.Notices);
    reading.Opened = reader.Read(fileName, reading.Lines);
    return reading;
}

} // namespace format
