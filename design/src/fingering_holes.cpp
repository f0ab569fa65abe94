// The holes of a fingering table following their blocks.
#include <algorithm>
#include <design/fingering_holes.h>

namespace design {
namespace {

// Gives end() when the row does not set the block. Inserting into or erasing from Holes
// invalidates the result, so callers use it at once.
std::vector<format::HoleSetting>::iterator Find(format::Fingering& fingering,
                                                const std::string& block)
{
    return std::find_if(fingering.Holes.begin(), fingering.Holes.end(),
                        [&](const format::HoleSetting& hole) { return hole.Block == block; });
}

} // namespace

std::optional<std::string> HoleState(const format::Fingering& fingering, const std::string& block)
{
    for (const format::HoleSetting& hole : fingering.Holes)
        if (hole.Block == block)
            return hole.State;
    return std::nullopt;
}

// A hole already in the row keeps its place and only its state changes; a new one goes last.
void SetHoleState(format::Fingering& fingering, const std::string& block, const std::string& state)
{
    if (const auto hole = Find(fingering, block); hole != fingering.Holes.end())
        hole->State = state;
    else
        fingering.Holes.push_back({block, state});
}

// Each entry keeps the row's name and the hole's index in that row, which is what PutBackHole
// needs to restore it. Rows that do not set the block leave no entry.
HoleColumn HoleColumnOf(const format::FingeringTable& table, const std::string& block)
{
    HoleColumn column{block, {}};
    for (const format::Fingering& fingering : table.Rows)
        for (std::size_t place = 0; place < fingering.Holes.size(); ++place)
            if (fingering.Holes[place].Block == block)
                column.Entries.push_back({fingering.Name, place, fingering.Holes[place].State});
    return column;
}

HoleColumn TakeHole(format::FingeringTable& table, const std::string& block)
{
    // The column must be read before the erasing, which loses both places and states.
    HoleColumn column = HoleColumnOf(table, block);
    for (format::Fingering& fingering : table.Rows)
        if (const auto hole = Find(fingering, block); hole != fingering.Holes.end())
            fingering.Holes.erase(hole);
    return column;
}

// Rows are found again by name, so they may have been reordered since; an entry whose row is gone
// is passed over, and a row that sets the block again keeps its newer state. The place is limited
// to the row's present size: place 3 in a row now holding 2 holes inserts at 2, the end.
void PutBackHole(format::FingeringTable& table, const HoleColumn& column)
{
    for (const HoleColumn::Entry& entry : column.Entries)
        for (format::Fingering& fingering : table.Rows)
            if (fingering.Name == entry.Row &&
                Find(fingering, column.Block) == fingering.Holes.end())
                fingering.Holes.insert(fingering.Holes.begin() +
                                           std::min(entry.Place, fingering.Holes.size()),
                                       {column.Block, entry.State});
}

void RenameHole(format::FingeringTable& table, const std::string& from, const std::string& to)
{
    // Without this return, a row that set the block twice would lose its second setting below.
    if (from == to)
        return;
    for (format::Fingering& fingering : table.Rows) {
        const auto hole = Find(fingering, from);
        if (hole == fingering.Holes.end())
            continue;
        hole->Block = to;
        // The row may already have set the new name. The renamed setting wins and the other goes:
        // renaming A to B in a row with A open and B closed leaves B open. Both now bear the same
        // name, so only their addresses tell them apart.
        const auto other = std::find_if(fingering.Holes.begin(), fingering.Holes.end(),
                                        [&](const format::HoleSetting& setting) {
                                            return setting.Block == to && &setting != &*hole;
                                        });
        if (other != fingering.Holes.end())
            fingering.Holes.erase(other);
    }
}

} // namespace design
