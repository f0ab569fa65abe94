// The assignment text of an instrument file's element line.
#include "import/format/instrument_assignment.h"

namespace format {
namespace {

// Builds the text that sets an element's parameters by joining its name, the literals of its kind
// and the fields exactly as written, without converting numbers. The termination is handled apart
// because its field selects a word instead of giving a value.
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

std::string InstrumentAssignmentText(const ElementKind& kind, const std::string& name,
                                     const std::vector<std::string>& fields)
{
    if (kind.Code == TerminationTypeCode)
        return TerminationText(name, fields);
    std::string text;
    // Stops at the shorter of literals and fields: name Con with fields 2, 100, 5 gives
    // Con.length=100;Con.r1=5; and leaves r2 unset.
    for (std::size_t i = 0; i < kind.Literals.size() && i + 1 < fields.size(); ++i) {
        if (kind.Literals[i] == nullptr)
            break;
        text += name + kind.Literals[i] + fields[i + 1] + ";";
    }
    return text;
}

} // namespace format
