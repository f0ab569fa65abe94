// A collected chain turned into library circuits: the program and the command-line calculator
// build the circuits of a calculation alike.
#pragma once

#include <formats/chain_walk.h>
#include <formats/circuit_reference.h>
#include <string>
#include <vector>
#include <vum/vum.h>

namespace format {

// Appends one library reference to circuit per item of chain: elementOf(node) for a node, and
// for a nested chain a new circuit of the simulator named "BranchCircuit<n>", n being the count
// of branches before it, which is appended to branches and filled the same way. appended is
// told of every reference the library accepts, in building order.
template <typename Node, typename ElementOf, typename Appended>
void AppendChainToCircuit(VUMHandle simulator, VUMHandle circuit, const Chain<Node>& chain,
                          const ElementOf& elementOf, std::vector<VUMHandle>& branches,
                          const Appended& appended)
{
    const auto append = [&](VUMHandle part) {
        if (VUMAppendReference(circuit, part))
            appended(CircuitReference{circuit, part});
    };
    for (const typename Chain<Node>::Item& item : chain.Items) {
        if (!item.Branch) {
            append(elementOf(item.Element));
            continue;
        }
        const std::string name = "BranchCircuit" + std::to_string(branches.size());
        const VUMHandle branch = VUMCreateCircuit(simulator, name.c_str());
        branches.push_back(branch);
        append(branch);
        AppendChainToCircuit(simulator, branch, *item.Branch, elementOf, branches, appended);
    }
}

template <typename Node, typename ElementOf>
void AppendChainToCircuit(VUMHandle simulator, VUMHandle circuit, const Chain<Node>& chain,
                          const ElementOf& elementOf, std::vector<VUMHandle>& branches)
{
    AppendChainToCircuit(simulator, circuit, chain, elementOf, branches,
                         [](const CircuitReference&) {});
}

} // namespace format
