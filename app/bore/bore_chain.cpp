// Reading the main line of the drawn circuit for the Bore window.
#include "bore/bore_chain.h"

#include "model/block_chain.h"
#include "model/graphic_element.h"

#include <formats/library_circuit.h>

namespace {
constexpr int StringListDatatype = 9;
} // namespace

// A block counts as fed once a single input port is connected, so one without input ports is
// listed too.
std::vector<TgraphicElement*> UnfedBlocks()
{
    std::vector<TgraphicElement*> unfed;
    for (TgraphicElement* block : Elements) {
        bool fed = false;
        for (const Tport* port : block->InputPorts)
            fed = fed || port->HasConnections();
        if (!fed)
            unfed.push_back(block);
    }
    return unfed;
}

BorePart ReadBorePart(const TgraphicElement& block)
{
    BorePart part;
    part.Name = block.GetName().toStdString();
    const VUMHandle element = block.GetSimElement();
    // Without a simulation element only the name is filled in; the empty Prototype then makes
    // LayOutBore label the place "no model".
    if (!element)
        return part;
    part.Prototype = block.GetModelName().toStdString();
    // The definition strings give a list parameter's text as chosen; numbers are read as the
    // library evaluated them.
    for (const format::CircuitParameter& parameter : format::ReadLibraryParameters(element)) {
        const VUMHandle property = VUMFindDataProperty(element, parameter.Name.c_str(), nullptr);
        const VUMHandle range = VUMGetRange(property);
        // Each parameter lands in just one of the two maps, so a list parameter such as "state" is
        // never found among the numbers.
        if (range && VUMGetDatatype(range) == StringListDatatype)
            part.Texts[parameter.Name] = parameter.Value;
        else
            part.Numbers[parameter.Name] = VUMGetDouble(VUMGetValue(property));
    }
    return part;
}

std::vector<BorePart> ReadMainLine(TgraphicElement* start)
{
    std::vector<BorePart> parts;
    const ChainList chain = CollectBlockChain(start, [](TgraphicElement*) {});
    for (const ChainList::Item& item : chain.Items) {
        // Element is dereferenced only for items that are not branches. A branch is not followed:
        // it adds one part that marks where it leaves.
        if (!item.Branch) {
            parts.push_back(ReadBorePart(*item.Element));
            continue;
        }
        BorePart branch;
        branch.SideBranch = true;
        // A branch that is empty, or whose first item has no Element, stays nameless but still
        // keeps its place in the line.
        if (!item.Branch->Items.empty() && item.Branch->Items.front().Element)
            branch.Name = item.Branch->Items.front().Element->GetName().toStdString();
        parts.push_back(std::move(branch));
    }
    return parts;
}
