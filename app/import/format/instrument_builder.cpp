// Turning the lines of an instrument file into elements and branches through a sink.
#include "import/format/instrument_builder.h"

#include "import/format/instrument_assignment.h"

namespace format {

// Replays the tree of lines as calls on the sink, in file order. A branch recurses between
// BeginBranch and EndBranch, which are paired even when the branch has no lines, so an unreadable
// branch file still yields an empty branch. For an element the name is requested first, because
// the assignment text contains it.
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
        // Leaves out codes without a table row, so a tree that was not filtered beforehand is
        // accepted too.
        if (kind == nullptr)
            continue;
        const std::string name = sink.UniqueName(kind->Prefix);
        const std::string text = InstrumentAssignmentText(*kind, name, line.Fields);
        if (text.size() > MaxImportAssignmentLength) {
            sink.SkipLine(line, "assignment text longer than " +
                                    std::to_string(MaxImportAssignmentLength) +
                                    " characters; line skipped");
            continue;
        }
        sink.AddElement(line, name, kind->Model, text);
    }
}

} // namespace format
