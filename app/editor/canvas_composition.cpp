// The canvas of the main window: background and screen bitmaps, composition, paint and resize.
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/canvas_area.h"

#include <QApplication>
#include <QCursor>

platform::Bitmap* BackgroundBitmap = nullptr;
platform::Bitmap* ScreenBitmap = nullptr;
Point MarkerPoint{-1, -1};

namespace {
constexpr uint32_t HintColor = 0xBBBBBB;
constexpr uint32_t MarkerColor = 0x00FF00;
} // namespace

void TForm1::DrawBackground(TgraphicElement* leftOut)
{
    platform::Canvas& canvas = BackgroundBitmap->Canvas();
    canvas.SetBrushColor(0x000000);
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetPenColor(0x000000);
    canvas.SetPenWidth(1);
    canvas.Rectangle(0, 0, BackgroundBitmap->Width(), BackgroundBitmap->Height());
    if (Elements.empty()) {
        const QString hint = "Right click to add elements";
        canvas.SetFontColor(HintColor);
        canvas.SetFontItalic(true);
        const QSize extent = canvas.TextExtent(hint);
        canvas.TextOut((BackgroundBitmap->Width() - extent.width()) / 2,
                       (BackgroundBitmap->Height() - extent.height()) / 2, hint);
        return;
    }
    for (TgraphicElement* element : Elements)
        if (element != leftOut)
            element->Draw(canvas);
    for (const Tconnection* connection : Connections)
        if (connection->OutputElement() != leftOut && connection->InputElement() != leftOut)
            connection->Draw(canvas);
}

void TForm1::ComposeScreen()
{
    ScreenBitmap->Canvas().Draw(0, 0, *BackgroundBitmap);
    if (MarkerPoint.x <= -1)
        return;
    platform::Canvas& canvas = ScreenBitmap->Canvas();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(MarkerColor);
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
    canvas.Rectangle(MarkerPoint.x - 5, MarkerPoint.y - 5, MarkerPoint.x + 5, MarkerPoint.y + 5);
}

void TForm1::PaintBox1Paint()
{
    PaintBox1->CopyFrom(*ScreenBitmap, 0, 0);
}

void TForm1::FormResize()
{
    // The paint box may report its size before the canvas exists.
    if (!BackgroundBitmap || !ScreenBitmap)
        return;
    for (platform::Bitmap* bitmap : {BackgroundBitmap, ScreenBitmap}) {
        bitmap->SetSize(PaintBox1->width(), PaintBox1->height());
        bitmap->KeepOnly(PaintBox1->KeptArea());
    }
    for (TgraphicElement* element : Elements)
        element->FitInto(*BackgroundBitmap);
    DrawBackground(nullptr);
    ComposeScreen();
}

void TForm1::CanvasViewChanged()
{
    if (!BackgroundBitmap || !ScreenBitmap || BackgroundBitmap->Kept() == PaintBox1->KeptArea())
        return;
    for (platform::Bitmap* bitmap : {BackgroundBitmap, ScreenBitmap})
        bitmap->KeepOnly(PaintBox1->KeptArea());
    DrawBackground(DragMode == dmMoveElement ? CurrentElement : nullptr);
    ComposeScreen();
    // A drag that scrolled the canvas goes on over the part now in view.
    if (DragMode != dmNone) {
        const QPoint pointer = PaintBox1->mapFromGlobal(QCursor::pos());
        PaintBox1MouseMove(QApplication::keyboardModifiers(), pointer.x(), pointer.y());
    }
    PaintBox1Paint();
}

void TForm1::FullRefresh()
{
    const QSize drawn(BackgroundBitmap->Width(), BackgroundBitmap->Height());
    // The blocks may now reach beyond the canvas (an import) or no longer need all of it.
    if (auto* area = qobject_cast<platform::CanvasArea*>(centralWidget()))
        area->FitCanvas();
    // A hidden window gets its resize event only when shown; the bitmaps follow at once. A
    // resize redraws everything, so the background is drawn once either way.
    if (BackgroundBitmap->Width() != PaintBox1->width() ||
        BackgroundBitmap->Height() != PaintBox1->height())
        FormResize();
    else if (drawn == QSize(BackgroundBitmap->Width(), BackgroundBitmap->Height())) {
        DrawBackground(nullptr);
        ComposeScreen();
    }
    PaintBox1Paint();
    ShowBlockUnderPointer(); // it may be another block now, or have other values
}
