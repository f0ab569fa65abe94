// Turning the drawn network downstream of one block into the library's main circuit and its
// nested branch circuits.
#pragma once

#include "model/block_chain.h"

#include <vum/vum.h>

class TgraphicElement;

// Appends one library reference to circuit per item of list, creating a branch circuit for
// every nested list.
void AppendToCircuit(VUMHandle circuit, const ChainList& list);
// Collects the chain of start (a block reached a second time is reported as a circular
// reference and left out) and rebuilds MainCircuit and BranchCircuits from it; hands back
// the collected list.
ChainList AssembleCircuit(TgraphicElement* start);
