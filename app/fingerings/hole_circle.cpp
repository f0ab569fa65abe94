// The open or closed circle of a tone hole.
#include "fingerings/hole_circle.h"

#include <QPainter>
#include <algorithm>

// Centres a circle in the cell, its diameter 0.7 of the shorter side (14 in a cell of 40 by 20),
// and leaves the painter's pen, brush and hints as they were.
void PaintHoleCircle(QPainter& painter, const QRectF& cell, bool closed, bool asDrawn)
{
    const QColor ink = asDrawn ? QColor(150, 150, 150) : QColor(Qt::black);
    const qreal diameter = std::min(cell.width(), cell.height()) * 0.7;
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(cell.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(closed ? QBrush(ink) : QBrush(Qt::white));
    painter.drawEllipse(circle);
    painter.restore();
}
