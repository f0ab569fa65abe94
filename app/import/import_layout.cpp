// Placing and wiring what an import created.
#include "import/import_layout.h"

#include "import/import_list.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/canvas_area.h"

#include <algorithm>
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

// The room between two columns beyond the window: a wire's stubs at both ends.
constexpr int ColumnGap = 40;

enum class Wrap {
    None,
    Rows,    // the line goes on in a new row below everything placed when it reaches the width
    Columns, // a new column to the right when past the height
};

// One import's placing: the canvas grows to hold what lies beyond it instead of pulling it in.
struct Placement
{
    platform::Bitmap& Canvas;
    const int RowWidth;     // the canvas's width when the layout began
    const int ColumnBottom; // bore lists: where their columns wrap; the canvas grows no further
    int Lowest = 0;         // the lowest bottom edge placed so far
    int ColumnWidest = 0;   // the widest element of the current column
};

// Grows the canvas (by half at least, to keep reallocations few) so that the element placed at
// position lies inside it.
void MakeRoom(Placement& placement, const TgraphicElement& element, Point position)
{
    platform::Bitmap& canvas = placement.Canvas;
    // Beyond the element's right and bottom edges wherever PlaceAt or the grid puts its centre.
    const int right = position.x + element.Image.Width();
    const int bottom = std::min(position.y + element.Image.Height(), placement.ColumnBottom);
    const auto grown = [](int side, int needed) {
        return needed <= side
                   ? side
                   : std::min(std::max(needed, side + side / 2), platform::MaxCanvasSide);
    };
    canvas.SetSize(grown(canvas.Width(), right), grown(canvas.Height(), bottom));
}

void Layout(Placement& placement, const ImportList& list, Point start, Point step,
            TgraphicElement* previous, Wrap wrap)
{
    platform::Bitmap& canvas = placement.Canvas;
    Point position = start;
    double branchFactor = 1.0;
    for (const ImportList::Item& item : list.Items()) {
        if (item.Element != nullptr) {
            if (previous != nullptr)
                Wire(previous, item.Element);
            position = position + step;
            const int width = item.Element->Image.Width();
            if (wrap == Wrap::Columns && position.y > placement.ColumnBottom) {
                position.y = start.y;
                // Beyond the window, columns leave room for the widest name and the wires.
                position.x += position.x + step.y > placement.RowWidth
                                  ? std::max(step.y, placement.ColumnWidest + ColumnGap)
                                  : step.y;
                placement.ColumnWidest = 0;
            } else if (wrap == Wrap::Rows && position.x - width / 2 + width > placement.RowWidth &&
                       position.x - step.x > start.x) {
                position = {start.x + step.x, placement.Lowest + step.x / 2};
                branchFactor = 1.0; // a new row has room below it again
            }
            MakeRoom(placement, *item.Element, position);
            item.Element->PlaceAt(canvas, position);
            placement.Lowest = std::max(placement.Lowest, item.Element->Bottom);
            placement.ColumnWidest = std::max(placement.ColumnWidest, width);
            previous = item.Element;
        } else if (item.Branch != nullptr) {
            // The step's components swapped, not negated: below a chain running to the right.
            const Point branchStart = {position.x + RoundHalfEven(step.y * branchFactor),
                                       position.y + RoundHalfEven(step.x * branchFactor)};
            Layout(placement, *item.Branch, branchStart, step, previous, Wrap::None);
            branchFactor /= 2;
        }
    }
}

} // namespace

void LayoutChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                 TgraphicElement* previous)
{
    Placement placement{canvas, canvas.Width(), platform::MaxCanvasSide};
    Layout(placement, list, start, step, previous, Wrap::Rows);
}

void LayoutBoreChain(platform::Bitmap& canvas, const ImportList& list, Point start, Point step,
                     TgraphicElement* previous, int columnBottom)
{
    Placement placement{canvas, canvas.Width(), columnBottom};
    Layout(placement, list, start, step, previous, Wrap::Columns);
}
