// A fingering applied to a circuit document's elements.
#include <design/fingering.h>
#include <stdexcept>

namespace design {

// The reference points into table.Rows, so it holds only while the table lives and its rows are
// not moved. Of rows with the same name the first is found.
const format::Fingering& FindFingering(const format::FingeringTable& table,
                                       const std::string& name)
{
    std::string names;
    for (const format::Fingering& fingering : table.Rows) {
        if (fingering.Name == name)
            return fingering;
        names += (names.empty() ? "" : ", ") + fingering.Name;
    }
    throw std::invalid_argument("the circuit has no fingering named \"" + name + "\"" +
                                (names.empty() ? std::string(" (it has none)")
                                               : " (it has " + names + ")"));
}

// Holes A open and B closed give "A.state = open; B.state = closed; ". A fingering without holes
// gives an empty text.
std::string FingeringAssignment(const format::Fingering& fingering)
{
    std::string text;
    for (const format::HoleSetting& hole : fingering.Holes)
        text += hole.Block + ".state = " + hole.State + "; ";
    return text;
}

} // namespace design
