// Turning the drawn network downstream of one block into the library's main circuit and its
// nested branch circuits.
#pragma once

#include <formats/chain_walk.h>
#include <vum/vum.h>

class TgraphicElement;

// One straight line of blocks; every side branch is a nested list of its own. The list owns
// its nested lists and only refers to the blocks.
using ChainList = format::Chain<TgraphicElement*>;

// Appends element and everything downstream of it to list (the walk of format::CollectChain
// over the drawn wires); a block reached a second time is reported as a circular reference and
// left out.
void CollectChain(TgraphicElement* element, ChainList& list);
// Appends one library reference to circuit per item of list, creating a branch circuit for
// every nested list.
void AppendToCircuit(VUMHandle circuit, const ChainList& list);
// Collects the chain of start and rebuilds MainCircuit and BranchCircuits from it; hands back
// the collected list.
ChainList AssembleCircuit(TgraphicElement* start);
