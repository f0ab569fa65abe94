// The chain downstream of a block, walked over the drawn wires.
#include "model/block_chain.h"

#include "model/connection.h"
#include "model/graphic_element.h"

// The Visited marks live in the blocks themselves, so two walks must not overlap: a second one
// would clear the marks the first relies on.
ChainList CollectBlockChain(TgraphicElement* start,
                            const std::function<void(TgraphicElement*)>& circular)
{
    for (TgraphicElement* element : Elements)
        element->SetVisited(false);
    const auto downstream = [](TgraphicElement* block) {
        std::vector<TgraphicElement*> next;
        // A block wired to twice is listed twice here; firstVisit sorts out the repeat.
        for (Tport* port : block->OutputPorts)
            for (int i = 0; i < port->ConnectionCount(); ++i)
                next.push_back(port->GetConnection(i)->InputElement());
        return next;
    };
    // Tests and marks in one step, so it answers true once per block and walk.
    const auto firstVisit = [](TgraphicElement* block) {
        if (block->Visited)
            return false;
        block->SetVisited(true);
        return true;
    };
    ChainList chain;
    format::CollectChain(start, chain, downstream, firstVisit, circular);
    return chain;
}
