// The scroll area around the paint box.
#include "platform/canvas_area.h"

#include "platform/paint_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

namespace {
// Room beyond the farthest content, so that a block there does not touch the scrolled edge.
constexpr int Margin = 20;

int Side(int visible, int content)
{
    return content <= visible ? visible : std::min(content + Margin, MaxCanvasSide);
}
} // namespace

CanvasArea::CanvasArea(PaintBox* paintBox, QWidget* parent) : QScrollArea(parent)
{
    // Without a frame the visible area is the whole client area, and the paint box's pixels
    // start at the client area's corner.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(paintBox);
}

void CanvasArea::FitCanvas()
{
    QWidget* canvas = widget();
    if (!canvas)
        return;
    // A hidden area has no meaningful visible size yet: there the canvas only grows.
    const QSize visible = VisibleSize();
    const QSize content = ContentExtent ? ContentExtent() : QSize();
    const QSize size(Side(visible.width(), content.width()),
                     Side(visible.height(), content.height()));
    if (canvas->size() != size)
        canvas->resize(size);
}

QSize CanvasArea::VisibleSize() const
{
    const QWidget* canvas = widget();
    return isVisible() || !canvas ? viewport()->size() : canvas->size();
}

bool CanvasArea::viewportEvent(QEvent* event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    // The visible area changes with the window and when a scroll bar comes or goes.
    if (event->type() == QEvent::Resize)
        FitCanvas();
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && ViewChanged)
        ViewChanged();
    return handled;
}

void CanvasArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    if (ViewChanged)
        ViewChanged();
}

void CanvasArea::wheelEvent(QWheelEvent* event)
{
    const QScrollBar* vertical = verticalScrollBar();
    if (vertical->minimum() == vertical->maximum())
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
    else
        QScrollArea::wheelEvent(event);
}

} // namespace platform
