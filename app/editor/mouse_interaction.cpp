// The editor's mouse state machine on the canvas: dragging blocks, drawing and picking up
// wires, opening the popup menus, and the pointer shapes.
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "editor/undo_history.h"
#include "editor/undo_steps.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/popup.h"

#include <QCursor>
#include <QUndoStack>
#include <optional>

TgraphicElement* CurrentElement = nullptr;
DragKind DragMode = dmNone;
Tconnection* PendingConnection = nullptr;

HitResult TForm1::FindAt(Point p) const
{
    for (TgraphicElement* element : Elements) {
        const HitResult hit = element->HitTest(p);
        if (!hit.IsNothing())
            return hit;
    }
    return {};
}

void CancelDrag()
{
    delete PendingConnection;
    PendingConnection = nullptr;
    DragMode = dmNone;
    MarkerPoint = {-1, -1};
}

namespace {

// Where the dragged block stood when pressed, and the wire picked up by this drag: the undo
// step is recorded on release.
Point DragStartCorner;
std::optional<WireRecord> PickedUpWire;

// Starts a pending wire at `port`; a wire started by an earlier press of this drag is dropped.
void BeginPendingWire(Tport* port)
{
    delete PendingConnection;
    DragMode = dmConnect;
    PendingConnection = new Tconnection;
    PendingConnection->BeginAt(port);
}

// Where a wire released or hovering over `hit` would end: the port itself, or for a block
// its input port 0, else its output port 0; nil when the rule refuses them all.
Tport* CompletionTarget(const HitResult& hit)
{
    if (hit.Element) {
        if (PendingConnection->CanCompleteAt(hit.Element->InputPort(0)))
            return hit.Element->InputPort(0);
        if (PendingConnection->CanCompleteAt(hit.Element->OutputPort(0)))
            return hit.Element->OutputPort(0);
    }
    if (hit.Port && PendingConnection->CanCompleteAt(hit.Port))
        return hit.Port;
    return nullptr;
}

} // namespace

void TForm1::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    const HitResult hit = FindAt({x, y});
    if (hit.Element) {
        if (button == Qt::LeftButton) {
            CurrentElement = hit.Element;
            DragStartCorner = {hit.Element->Left, hit.Element->Top};
            DragMode = dmMoveElement;
            DrawBackground(hit.Element);
        } else if (button == Qt::RightButton) {
            CurrentElement = hit.Element;
            setCursor(Qt::ArrowCursor);
            platform::Popup(elementPopup, QCursor::pos());
        }
    } else if (hit.Port) {
        Tport* anchor = hit.Port;
        PickedUpWire.reset();
        if (Tconnection* wire = hit.Port->FirstConnection()) {
            PickedUpWire = RecordWire(*wire);
            // Pick the oldest wire up at this end: its other end stays anchored.
            anchor = wire->GetOutPort() == hit.Port ? wire->GetInPort() : wire->GetOutPort();
            TakeOutOfConnections(wire);
            delete wire;
        }
        BeginPendingWire(anchor);
        DrawBackground(nullptr);
    } else if (button == Qt::RightButton) {
        PopupX = x;
        PopupY = y;
        platform::Popup(paintboxPopup, QCursor::pos());
    }
    PaintBox1MouseMove(shift, x, y);
}

void TForm1::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    PointerPoint = {x, y};
    if (BlockUnderPointer() != DescribedBlock)
        ShowBlockUnderPointer();
    switch (DragMode) {
    case dmNone: {
        const HitResult hit = FindAt({x, y});
        if (hit.Element)
            setCursor(Qt::DragMoveCursor);
        else if (hit.Port)
            setCursor(Qt::CrossCursor);
        else
            setCursor(Qt::ArrowCursor);
        break;
    }
    case dmMoveElement:
        if (!CurrentElement)
            break;
        ComposeScreen();
        CurrentElement->PlaceAt(*ScreenBitmap, {x, y});
        PaintBox1Paint();
        break;
    case dmConnect: {
        const Tport* target = CompletionTarget(FindAt({x, y}));
        MarkerPoint = target ? target->GetPosition() : Point{-1, -1};
        ComposeScreen();
        PendingConnection->DrawPending(ScreenBitmap->Canvas(),
                                       MarkerPoint.x > -1 ? MarkerPoint : Point{x, y});
        PaintBox1Paint();
        break;
    }
    }
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    if (DragMode == dmMoveElement && CurrentElement) {
        const Point corner{CurrentElement->Left, CurrentElement->Top};
        if (corner != DragStartCorner)
            History->Steps()->push(
                new MoveBlockCommand(IndexOfBlock(CurrentElement), DragStartCorner, corner));
    }
    if (DragMode == dmConnect) {
        MarkerPoint = {-1, -1};
        std::optional<WireRecord> drawn;
        if (Tport* target = CompletionTarget(FindAt({x, y}))) {
            Tport* anchor = PendingConnection->GetInPort() ? PendingConnection->GetInPort()
                                                           : PendingConnection->GetOutPort();
            auto* wire = new Tconnection;
            wire->Connect(target, anchor);
            Connections.push_back(wire);
            drawn = RecordWire(*wire);
        }
        delete PendingConnection;
        PendingConnection = nullptr;
        if (PickedUpWire != drawn)
            History->Steps()->push(new WireCommand(PickedUpWire, drawn));
        PickedUpWire.reset();
    }
    DragMode = dmNone;
    CurrentElement = nullptr;
    FullRefresh();
}
