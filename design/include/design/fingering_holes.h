// The holes of a fingering table as they follow their blocks: the state a row gives a hole,
// setting it, and a hole's column renamed, taken out and put back with its block.
#pragma once

#include <formats/circuit_file.h>
#include <optional>
#include <string>
#include <vector>

namespace design {

// The state the fingering gives the block ("Open" or "Closed"), or nothing when it leaves the
// hole as the block holds it.
std::optional<std::string> HoleState(const format::Fingering& fingering, const std::string& block);
// Gives the block that state in the fingering, where the fingering names it or else after the
// holes it names.
void SetHoleState(format::Fingering& fingering, const std::string& block, const std::string& state);

// What every row of a table says of one hole, with the place of the hole among the row's
// holes, so that putting it back restores the rows exactly.
struct HoleColumn
{
    struct Entry
    {
        std::string Row;
        std::size_t Place = 0;
        std::string State;
    };
    std::string Block;
    std::vector<Entry> Entries;
};

// The block's hole as the rows set it; no entries when none does.
HoleColumn HoleColumnOf(const format::FingeringTable& table, const std::string& block);
// Takes the block's hole out of every row and hands back what the rows said of it.
HoleColumn TakeHole(format::FingeringTable& table, const std::string& block);
// Puts a column taken out back into the rows of its names that are still there.
void PutBackHole(format::FingeringTable& table, const HoleColumn& column);
// The hole of block from becomes the hole of block to in every row; a row that named both
// keeps from's state.
void RenameHole(format::FingeringTable& table, const std::string& from, const std::string& to);

} // namespace design
