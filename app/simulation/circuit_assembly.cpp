// Circuit assembly: the chain downstream of the chosen block becomes MainCircuit, every side
// branch a branch circuit referenced where it leaves the line.
#include "simulation/circuit_assembly.h"

#include "common/simulation_context.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"

void CollectChain(TgraphicElement* element, ChainList& list)
{
    if (element->Visited) {
        platform::ShowMessage(platform::ActiveWindow(), "Circular reference!",
                              "Error when building circuit");
        return;
    }
    element->SetVisited(true);
    list.Items.push_back({element, nullptr});

    int total = 0;
    for (Tport* port : element->OutputPorts)
        total += port->ConnectionCount();

    // The last downstream wire continues the line; every earlier one starts a side branch.
    int count = 0;
    for (Tport* port : element->OutputPorts)
        for (int i = 0; i < port->ConnectionCount(); ++i) {
            TgraphicElement* downstream = port->GetConnection(i)->InputElement();
            if (++count == total) {
                CollectChain(downstream, list);
            } else {
                auto branch = std::make_unique<ChainList>();
                ChainList& nested = *branch;
                list.Items.push_back({nullptr, std::move(branch)});
                CollectChain(downstream, nested);
            }
        }
}

void AppendToCircuit(VUMHandle circuit, const ChainList& list)
{
    for (const ChainList::Item& item : list.Items) {
        if (!item.Branch) {
            VUMAppendReference(circuit, item.Element->GetSimElement());
            continue;
        }
        const QString name = "BranchCircuit" + QString::number(BranchCircuits.size());
        VUMHandle branch = VUMCreateCircuit(Simulator, name.toUtf8().constData());
        BranchCircuits.push_back(branch);
        VUMAppendReference(circuit, branch);
        AppendToCircuit(branch, *item.Branch);
    }
}

ChainList AssembleCircuit(TgraphicElement* start)
{
    for (TgraphicElement* element : Elements)
        element->SetVisited(false);
    ChainList chain;
    CollectChain(start, chain);
    VUMRemoveAllReferences(MainCircuit);
    for (VUMHandle circuit : BranchCircuits)
        VUMDestroyCircuit(Simulator, circuit);
    BranchCircuits.clear();
    AppendToCircuit(MainCircuit, chain);
    return chain;
}
