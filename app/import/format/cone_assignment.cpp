// The assignment text of a cone made from a bore list.
#include "import/format/cone_assignment.h"

#include "import/format/scientific_format.h"

namespace format {

std::string ConeAssignmentText(const std::string& name, const ConeSegment& cone)
{
    return name + ".length = " + FormatScientific23(cone.Length) + ";" + name +
           ".r1 = " + FormatScientific23(cone.R1) + ";" + name +
           ".r2 = " + FormatScientific23(cone.R2) + ";";
}

} // namespace format
