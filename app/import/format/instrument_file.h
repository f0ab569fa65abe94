// Reading an instrument file, with its branch files, into a tree of element and branch lines.
#pragma once

#include "import/format/file_opener.h"

#include <string>
#include <vector>

namespace format {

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

// One element line (codes 0 to 3, 5 to 7) or branch line (code 4) of an instrument file.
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
    // "file:line: what was skipped and why", in reading order, for callers that report them.
    std::vector<std::string> Notices;
};

// Comments (empty or ";" lines) are ignored and each file's first other line is its header.
// Lines of codes outside 0 to 7 are left out. Branch files are read depth first; a branch that
// is not read (no name, cannot be opened, already being read, too deep) keeps no lines.
InstrumentReading ReadInstrument(const std::string& fileName, const FileOpener& open,
                                 const InstrumentReadOptions& options = {});

} // namespace format
