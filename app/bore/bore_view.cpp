// The Bore window's drawing area.
#include "bore/bore_view.h"

#include <QMouseEvent>
#include <QPainter>

BoreView::BoreView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true); // the status line follows the pointer without a button held
    setCursor(Qt::CrossCursor);
}

void BoreView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter, width(), height());
}

void BoreView::mouseMoveEvent(QMouseEvent* event)
{
    emit PointerMoved(event->position().toPoint().x());
}

void BoreView::leaveEvent(QEvent*)
{
    emit PointerLeft();
}
