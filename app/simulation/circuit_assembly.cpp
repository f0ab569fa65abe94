// Circuit assembly: the chain downstream of the chosen block becomes MainCircuit, every side
// branch a branch circuit referenced where it leaves the line.
#include "simulation/circuit_assembly.h"

#include "common/simulation_context.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"

#include <formats/chain_circuit.h>

// Supplies the generic walk with its three steps: the blocks fed by a block, the visit mark and
// the error box. It relies on the Visited marks having been cleared, as AssembleCircuit does.
void CollectChain(TgraphicElement* element, ChainList& list)
{
    const auto downstream = [](TgraphicElement* block) {
        // One entry per wire, in port order.
        std::vector<TgraphicElement*> next;
        for (Tport* port : block->OutputPorts)
            for (int i = 0; i < port->ConnectionCount(); ++i)
                next.push_back(port->GetConnection(i)->InputElement());
        return next;
    };
    const auto firstVisit = [](TgraphicElement* block) {
        if (block->Visited)
            return false;
        block->SetVisited(true);
        return true;
    };
    const auto circular = [](TgraphicElement*) {
        platform::ShowMessage(platform::ActiveWindow(), "Circular reference!",
                              "Error when building circuit");
    };
    format::CollectChain(element, list, downstream, firstVisit, circular);
}

// BranchCircuits is handed over to receive the circuits made for nested lists, so that the next
// assembly can destroy them.
void AppendToCircuit(VUMHandle circuit, const ChainList& list)
{
    format::AppendChainToCircuit(
        Simulator, circuit, list, [](TgraphicElement* block) { return block->GetSimElement(); },
        BranchCircuits);
}

ChainList AssembleCircuit(TgraphicElement* start)
{
    // Marks left by an earlier assembly would make its blocks look circular.
    for (TgraphicElement* element : Elements)
        element->SetVisited(false);
    ChainList chain;
    CollectChain(start, chain);
    // MainCircuit drops its references before the branch circuits they lead to are destroyed.
    VUMRemoveAllReferences(MainCircuit);
    for (VUMHandle circuit : BranchCircuits)
        VUMDestroyCircuit(Simulator, circuit);
    // The handles are dead now and must not be destroyed again next time.
    BranchCircuits.clear();
    AppendToCircuit(MainCircuit, chain);
    return chain;
}
