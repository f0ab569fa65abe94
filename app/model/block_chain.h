// The walk of the drawn wires that a calculation computes: the chain of blocks downstream of a
// start, which the calculation turns into library circuits and the Bore window draws.
#pragma once

#include <formats/chain_walk.h>
#include <functional>

class TgraphicElement;

// One straight line of blocks; every side branch is a nested list of its own. The list owns
// its nested lists and only refers to the blocks.
using ChainList = format::Chain<TgraphicElement*>;

// Clears every block's Visited mark, then walks start and everything downstream of it over the
// drawn wires as format::CollectChain does; a block reached a second time is handed to circular
// and left out.
ChainList CollectBlockChain(TgraphicElement* start,
                            const std::function<void(TgraphicElement*)>& circular);
