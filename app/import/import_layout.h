// Placing and wiring what an import created: each chain runs one step per element, side
// branches start beside it at halving offsets, and bore lists wrap into columns.
#pragma once

#include "platform/point.h"

namespace platform {
class Bitmap;
}
class ImportList;
class TgraphicElement;

// Wires every element to the one before it in its chain (the first to `previous`, if any),
// places it one step further on canvas, and lays each nested list out from the
// element before it, offset perpendicular to the chain by the step times 1, 1/2, 1/4, ...
void LayoutChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                 TgraphicElement* previous);

// As LayoutChain, but an element whose position lies below the canvas's height goes to the top
// of a new column: y back to start.y, x one step.y further right. Nested lists do not wrap.
void LayoutBoreChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                     TgraphicElement* previous);
