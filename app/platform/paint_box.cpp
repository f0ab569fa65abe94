// Paint box: keeps its own copy of the picture and forwards events to std::function handlers.
#include "platform/paint_box.h"

#include "platform/bitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace platform {

namespace {
// In pixels: a drag closer than this to the viewport's edge starts scrolling.
constexpr int DragScrollMargin = 10;
} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer erases the background before a paint, so paintEvent itself has to cover the
    // exposed pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PaintBox::KeptArea() const
{
    // QScrollArea parents its widget to the viewport, so the area itself is the grandparent.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!area || area->widget() != this)
        return rect();
    if (!area->isVisible())
        return rect().intersected(QRect(QPoint(0, 0), window()->size()));
    // Scrolling moves the widget to negative positions: scrolled 300 right, pos().x() is -300 and
    // the kept part starts at 300.
    return rect().intersected(QRect(-pos(), viewport->size()));
}

void PaintBox::CopyFrom(const Bitmap& bitmap, int x, int y)
{
    const QRect kept = KeptArea();
    if (shown.size() != kept.size() || shownCorner != kept.topLeft()) {
        QImage moved(kept.size(), QImage::Format_RGB32);
        moved.fill(Qt::black);
        // Carries over the overlap with the old part; the rest stays black until drawn. With the
        // corner moving from 100 to 130, the offset is -30 and the 30 leftmost columns drop out.
        CopyPixels(shown, moved, shownCorner.x() - kept.x(), shownCorner.y() - kept.y());
        shown = moved;
        shownCorner = kept.topLeft();
    }
    CopyPixels(bitmap.Image(), shown, x + bitmap.Kept().x() - shownCorner.x(),
               y + bitmap.Kept().y() - shownCorner.y());
    // Inside a paint event the copy is shown by that event itself.
    if (!painting)
        update();
}

void PaintBox::paintEvent(QPaintEvent*)
{
    // Keeps a CopyFrom made by OnPaint from calling update(), which would schedule another paint
    // after every paint.
    painting = true;
    if (OnPaint)
        OnPaint();
    painting = false;
    QPainter painter(this);
    painter.drawImage(shownCorner, shown);
}

void PaintBox::resizeEvent(QResizeEvent*)
{
    // The pixels kept are not resized here; the next CopyFrom does that.
    if (OnResize)
        OnResize();
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), at.x(), at.y());
    // A drag near the edge of a scrolled canvas brings the canvas beyond it into view.
    if (event->buttons() != Qt::NoButton)
        for (QWidget* above = parentWidget(); above; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above)) {
                // Mouse positions are in this widget's coordinates, which ensureVisible expects of
                // the scrolled widget.
                area->ensureVisible(at.x(), at.y(), DragScrollMargin, DragScrollMargin);
                break;
            }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                  event->position().toPoint().y());
}

} // namespace platform
