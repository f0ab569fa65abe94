// Circuit assembly: the chain downstream of the chosen block becomes MainCircuit, every side
// branch a branch circuit referenced where it leaves the line.
#include "simulation/circuit_assembly.h"

#include "common/simulation_context.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"

#include <formats/chain_circuit.h>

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
    ChainList chain = CollectBlockChain(start, [](TgraphicElement*) {
        platform::ShowMessage(platform::ActiveWindow(), "Circular reference!",
                              "Error when building circuit");
    });
    VUMRemoveAllReferences(MainCircuit);
    for (VUMHandle circuit : BranchCircuits)
        VUMDestroyCircuit(Simulator, circuit);
    BranchCircuits.clear();
    AppendToCircuit(MainCircuit, chain);
    return chain;
}
