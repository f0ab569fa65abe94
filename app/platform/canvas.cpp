// Canvas drawing with exact pixel geometry: QPainter without antialiasing, every figure given
// by two corners (x1, y1)-(x2, y2) covering x1..x2-1 and y1..y2-1.
#include "platform/canvas.h"

#include "platform/bitmap.h"
#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Qt strokes a QRect(x, y, w, h) over w + 1 pixels with a one-pixel pen: the rectangle that
// covers x1..x2-1 is therefore one pixel narrower than the figure.
QRect FigureRect(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// A one-pixel line from `from` up to but not including `to` (Bresenham), clipped to the image.
// Qt's own aliased lines leave out the start pixel of lines drawn upwards or leftwards.
void PlotThinLine(QImage& image, Point from, Point to, QRgb color)
{
    const bool beside =
        (from.x < 0 && to.x < 0) || (from.x >= image.width() && to.x >= image.width());
    const bool aboveOrBelow =
        (from.y < 0 && to.y < 0) || (from.y >= image.height() && to.y >= image.height());
    if (beside || aboveOrBelow)
        return;
    const int64_t dx = std::abs(int64_t(to.x) - from.x), dy = std::abs(int64_t(to.y) - from.y);
    const int stepX = to.x > from.x ? 1 : -1, stepY = to.y > from.y ? 1 : -1;
    int64_t error = dx - dy;
    for (Point p = from; p != to;) {
        if (image.rect().contains(p.x, p.y))
            reinterpret_cast<QRgb*>(image.scanLine(p.y))[p.x] = color;
        const int64_t twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            p.x += stepX;
        }
        if (twice < dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

// A rectangle spanning x1..x2, y1..y2 with quarter-ellipse corners of radii rx, ry; an
// ellipse when the radii are half the sides. A pixel belongs to it when its centre lies inside,
// which draws all four corners alike (Qt's rounded rectangles are cut unevenly, and its 4 x 4
// ellipses are squares).
class RoundedFigure
{
public:
    RoundedFigure(int x1, int y1, int x2, int y2, double rx, double ry)
        : left(x1), top(y1), right(x2), bottom(y2), radiusX(std::clamp(rx, 0.0, (x2 - x1) / 2.0)),
          radiusY(std::clamp(ry, 0.0, (y2 - y1) / 2.0))
    {
    }

    bool Covers(int x, int y) const
    {
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        const double u = CornerFraction(x + 0.5, left, right, radiusX);
        const double v = CornerFraction(y + 0.5, top, bottom, radiusY);
        return u * u + v * v <= 1;
    }

    // A covered pixel within `width` pixels of the outside, straight across or down.
    bool OnOutline(int x, int y, int width) const
    {
        for (int k = 1; k <= width; ++k)
            if (!Covers(x - k, y) || !Covers(x + k, y) || !Covers(x, y - k) || !Covers(x, y + k))
                return true;
        return false;
    }

private:
    // How far into a corner's ellipse a centre lies along one axis, as a fraction of its radius.
    static double CornerFraction(double centre, int low, int high, double radius)
    {
        if (radius <= 0)
            return 0;
        const double distance = centre - std::clamp(centre, low + radius, high - radius);
        return distance / radius;
    }

    int left, top, right, bottom;
    double radiusX, radiusY;
};

} // namespace

Canvas::Canvas(Bitmap& target) : bitmap(target)
{
    SetFont("MS Sans Serif", 8);
}

void Canvas::SetFont(const QString& face, int pointSize, bool italic)
{
    // Sizes in points at the 96 dpi of the original screens, so that a text measures the same
    // on every device and in every bitmap.
    font = QFont(face);
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setItalic(italic);
}

void Canvas::SetFontItalic(bool italic)
{
    font.setItalic(italic);
}

void Canvas::Prepare(QPainter& painter, bool fill) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(penColor));
    pen.setWidth(penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(penWidth > 1 ? Qt::SquareCap : Qt::FlatCap);
    painter.setPen(pen);
    if (fill && brushStyle == BrushStyle::Solid)
        painter.setBrush(ToQColor(brushColor));
    else
        painter.setBrush(Qt::NoBrush);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter painter(&bitmap.Image());
    if (brushStyle == BrushStyle::Solid)
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(brushColor));
    Prepare(painter, false);
    if (penWidth == 1)
        painter.drawRect(FigureRect(x1, y1, x2, y2));
    else
        for (int i = 0; i < penWidth && x1 + i < x2 - i && y1 + i < y2 - i; ++i)
            painter.drawRect(FigureRect(x1 + i, y1 + i, x2 - i, y2 - i));
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseW, int ellipseH)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const RoundedFigure figure(x1, y1, x2, y2, ellipseW / 2.0, ellipseH / 2.0);
    QImage& image = bitmap.Image();
    const QRgb pen = ToQColor(penColor).rgb(), brush = ToQColor(brushColor).rgb();
    const QRect area = QRect(x1, y1, x2 - x1, y2 - y1).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!figure.Covers(x, y))
                continue;
            if (figure.OnOutline(x, y, penWidth))
                image.setPixel(x, y, pen);
            else if (brushStyle == BrushStyle::Solid)
                image.setPixel(x, y, brush);
        }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    RoundRect(x1, y1, x2, y2, x2 - x1, y2 - y1);
}

void Canvas::Polyline(const std::vector<Point>& points)
{
    if (points.empty())
        return;
    std::vector<QPoint> qpoints;
    qpoints.reserve(points.size());
    for (const Point& p : points)
        qpoints.emplace_back(p.x, p.y);
    QPainter painter(&bitmap.Image());
    Prepare(painter, false);
    painter.drawPolyline(qpoints.data(), int(qpoints.size()));
}

void Canvas::MoveTo(int x, int y)
{
    penPosition = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    LinesTo({Point{x, y}});
}

void Canvas::LinesTo(const std::vector<Point>& points)
{
    QImage& image = bitmap.Image();
    if (penWidth == 1) {
        const QRgb color = ToQColor(penColor).rgb();
        for (const Point& p : points) {
            PlotThinLine(image, penPosition, p, color);
            penPosition = p;
        }
        return;
    }
    QPainter painter(&image);
    Prepare(painter, false);
    for (const Point& p : points) {
        painter.drawLine(penPosition.x, penPosition.y, p.x, p.y);
        penPosition = p;
    }
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    QPainter painter(&bitmap.Image());
    painter.setFont(font);
    const QSize extent = TextExtent(text);
    if (brushStyle == BrushStyle::Solid)
        painter.fillRect(QRect(QPoint(x, y), extent), ToQColor(brushColor));
    painter.setPen(ToQColor(fontColor));
    const QFontMetrics metrics(font);
    painter.drawText(x, y + metrics.ascent(), text);
}

QSize Canvas::TextExtent(const QString& text) const
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Canvas::Draw(int x, int y, const Bitmap& source)
{
    CopyPixels(source.Image(), bitmap.Image(), x, y);
}

void CopyPixels(const QImage& source, QImage& target, int x, int y)
{
    const QRect area = QRect(x, y, source.width(), source.height()).intersected(target.rect());
    if (area.isEmpty())
        return;
    const size_t bytes = size_t(area.width()) * 4;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const uchar* from = source.constScanLine(row - y) + size_t(area.left() - x) * 4;
        std::memcpy(target.scanLine(row) + size_t(area.left()) * 4, from, bytes);
    }
}

} // namespace platform
