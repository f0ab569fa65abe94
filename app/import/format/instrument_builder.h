// Turning the lines of an instrument file into elements and branches through a sink, so that
// the program and the command-line tools each create their own kind of element.
#pragma once

#include "import/format/instrument_file.h"

#include <string>

namespace format {

class InstrumentSink
{
public:
    virtual ~InstrumentSink() = default;
    // The name for a new element: the prefix, or the prefix with the smallest free counter.
    virtual std::string UniqueName(const std::string& prefix) = 0;
    // Creates the element of the line under that name with the model, sends it the assignment
    // text (possibly empty), then appends it to the current chain.
    virtual void AddElement(const InstrumentLine& line, const std::string& name,
                            const std::string& model, const std::string& assignments) = 0;
    // A side branch begins: elements go into a new nested chain until EndBranch.
    virtual void BeginBranch() = 0;
    virtual void EndBranch() = 0;
    // A line that makes nothing, with the reason; ignored unless the caller reports it.
    virtual void SkipLine(const InstrumentLine& /*line*/, const std::string& /*reason*/) {}
};

// Walks the lines depth first. A line whose assignment text would exceed
// MaxImportAssignmentLength makes no element: a cut text would set other values than written.
void BuildInstrument(const std::vector<InstrumentLine>& lines, InstrumentSink& sink);

} // namespace format
