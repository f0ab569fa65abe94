// The walk that turns a wired network into the chain a calculation computes: the line of blocks
// downstream of a start, with a nested chain for every side branch. The program walks its
// drawn blocks, the command-line calculator the blocks of a circuit file.
#pragma once

#include <memory>
#include <vector>

namespace format {

// One straight line of nodes; every side branch is a nested chain of its own. A chain owns its
// nested chains and only refers to the nodes.
template <typename Node> struct Chain
{
    struct Item
    {
        Node Element{};                // set for a node
        std::unique_ptr<Chain> Branch; // set for a side branch
    };
    std::vector<Item> Items;
};

// Appends start and everything downstream of it to chain. downstream(node) gives the nodes its
// wires lead to, port by port, each port's wires in order: the last continues the line and
// every earlier one starts a side branch, walked completely before the next. firstVisit(node)
// answers whether the node is reached for the first time (and marks it); a node reached again
// is handed to circular and left out, so a loop ends there.
template <typename Node, typename Downstream, typename FirstVisit, typename Circular>
void CollectChain(Node start, Chain<Node>& chain, const Downstream& downstream,
                  const FirstVisit& firstVisit, const Circular& circular)
{
    // The line itself is a loop rather than a recursion, so a chain of any length fits the
    // stack; only side branches nest.
    for (Node node = start;;) {
        if (!firstVisit(node)) {
            circular(node);
            return;
        }
        chain.Items.push_back({node, nullptr});
        const std::vector<Node> next = downstream(node);
        if (next.empty())
            return;
        for (std::size_t i = 0; i + 1 < next.size(); ++i) {
            chain.Items.push_back({Node{}, std::make_unique<Chain<Node>>()});
            CollectChain(next[i], *chain.Items.back().Branch, downstream, firstVisit, circular);
        }
        node = next.back();
    }
}

} // namespace format
