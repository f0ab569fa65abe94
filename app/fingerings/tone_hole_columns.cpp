// The hole columns in the order of the chain.
#include "fingerings/tone_hole_columns.h"

#include <formats/library_circuit.h>

namespace {

// Orders a circuit's blocks by walking its chain, adds the blocks the walk missed and keeps the
// tone holes as columns. The walk is depth first, so a branch's blocks come before whatever
// follows the branch. The chain's elements serve as indices into document.Blocks.
void AppendInChainOrder(const format::Chain<std::size_t>& chain, std::vector<std::size_t>& order)
{
    for (const auto& item : chain.Items)
        if (item.Branch)
            AppendInChainOrder(*item.Branch, order);
        else
            order.push_back(item.Element);
}

bool ClosedAsDrawn(const format::CircuitBlock& block)
{
    for (const format::CircuitParameter& parameter : block.Parameters)
        if (parameter.Name == "state")
            return parameter.Value == "Closed";
    // A block without a state parameter counts as not closed.
    return false;
}

} // namespace

std::vector<HoleColumnHead> ToneHoleColumns(const format::CircuitDocument& document)
{
    std::vector<std::size_t> order;
    try {
        // The chain is collected before anything is appended, so a failure there leaves order
        // empty, not half filled.
        AppendInChainOrder(format::CollectDocumentChain(document, format::FindStartBlock(document),
                                                        [](const std::string&) {}),
                           order);
    } catch (const format::CircuitFileError&) {
        // No one start: the blocks' order alone.
    }
    std::vector<bool> listed(document.Blocks.size(), false);
    for (std::size_t block : order)
        listed[block] = true;
    // With four blocks and a chain reaching 2 and then 0, the order becomes 2, 0, 1, 3.
    for (std::size_t block = 0; block < document.Blocks.size(); ++block)
        if (!listed[block])
            order.push_back(block);
    std::vector<HoleColumnHead> columns;
    for (std::size_t block : order)
        if (document.Blocks[block].Prototype == format::ToneHolePrototype)
            columns.push_back({QString::fromStdString(document.Blocks[block].Name),
                               ClosedAsDrawn(document.Blocks[block])});
    return columns;
}
