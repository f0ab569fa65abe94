// Placing and wiring what an import created.
#include "import/import_layout.h"

#include "import/import_list.h"
#include "model/connection.h"
#include "model/graphic_element.h"

#include <cmath>

namespace {

void Wire(TgraphicElement* from, TgraphicElement* to)
{
    auto* connection = new Tconnection;
    connection->Connect(from->OutputPort(0), to->InputPort(0));
    Connections.push_back(connection);
}

// Rounds to the nearest integer, a tie to the even one (the default rounding mode).
int32_t RoundHalfEven(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

void Layout(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
            TgraphicElement* previous, bool wrapColumns)
{
    Point position = start;
    double branchFactor = 1.0;
    for (const ImportList::Item& item : list.Items()) {
        if (item.Element != nullptr) {
            if (previous != nullptr)
                Wire(previous, item.Element);
            position = position + step;
            if (wrapColumns && position.y > canvas.Height()) {
                position.y = start.y;
                position.x += step.y;
            }
            item.Element->PlaceAt(canvas, position);
            previous = item.Element;
        } else if (item.Branch != nullptr) {
            // The step's components swapped, not negated: below a chain running to the right.
            const Point branchStart = {position.x + RoundHalfEven(step.y * branchFactor),
                                       position.y + RoundHalfEven(step.x * branchFactor)};
            Layout(canvas, *item.Branch, branchStart, step, previous, false);
            branchFactor /= 2;
        }
    }
}

} // namespace

void LayoutChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                 TgraphicElement* previous)
{
    Layout(canvas, list, start, step, previous, false);
}

void LayoutBoreChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                     TgraphicElement* previous)
{
    Layout(canvas, list, start, step, previous, true);
}
