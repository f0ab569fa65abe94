// The main line a calculation would compute from a block, read from the drawn wires and the
// library's evaluated parameters, as the Bore window draws it.
#pragma once

#include "bore/bore_profile.h"

#include <vector>

class TgraphicElement;

// The blocks that no wire feeds, in drawing order: where a calculation of the whole instrument
// starts.
std::vector<TgraphicElement*> UnfedBlocks();

// The block's prototype and its parameters as the library evaluates them, expressions counted.
BorePart ReadBorePart(const TgraphicElement& block);

// The main line downstream of start, walked as the calculation walks it: each block as
// ReadBorePart reads it, each side branch as the place it leaves the line. A block reached a
// second time is left out, as the calculation leaves it out (which reports it when it runs).
std::vector<BorePart> ReadMainLine(TgraphicElement* start);
