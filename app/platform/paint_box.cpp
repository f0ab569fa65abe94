// Paint box: keeps its own copy of the picture and forwards events to std::function handlers.
#include "platform/paint_box.h"

#include "platform/bitmap.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::CopyFrom(const Bitmap& bitmap, int x, int y)
{
    if (shown.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);
        resized.fill(Qt::black);
        CopyPixels(shown, resized, 0, 0);
        shown = resized;
    }
    CopyPixels(bitmap.Image(), shown, x, y);
    // Inside a paint event the copy is shown by that event itself.
    if (!painting)
        update();
}

void PaintBox::paintEvent(QPaintEvent*)
{
    painting = true;
    if (OnPaint)
        OnPaint();
    painting = false;
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

void PaintBox::resizeEvent(QResizeEvent*)
{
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
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                  event->position().toPoint().y());
}

} // namespace platform
