// Placing and wiring what an import created: each chain runs one step per element, side
// branches start beside it at halving offsets, a long chain wraps into rows and a bore list
// into columns; the canvas grows to hold what lies beyond it.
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
// An element of the list itself that would cross the canvas's right edge starts a new row
// instead: one step from start.x, half a step below the lowest element placed so far, its
// branch offsets starting again from the full step. Where
// an element lies beyond the canvas (a nested list running on, a new row), the canvas grows
// to hold it (up to platform::MaxCanvasSide), its content then to be redrawn.
void LayoutChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                 TgraphicElement* previous);

// As LayoutChain, but an element whose position lies below columnBottom goes to the top of a
// new column: y back to start.y, x one step.y further right, or beyond the canvas's width as far
// as the widest element of the column before and room for the wires between them; the canvas
// grows to the right for the columns beyond it, and downwards only as far as columnBottom.
// Nested lists do not wrap.
void LayoutBoreChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                     TgraphicElement* previous, int columnBottom);
