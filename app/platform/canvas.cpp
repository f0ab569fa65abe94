// Canvas drawing with exact pixel geometry: QPainter without antialiasing, every figure given
// by two corners (x1, y1)-(x2, y2) covering x1..x2-1 and y1..y2-1.
#include "platform/canvas.h"

#include "platform/bitmap.h"
#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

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

    // The covered pixels of row y run from First to Last; none when First > Last. The figure
    // is convex, so they are one run around the middle pixel, found by halving.
    struct Run
    {
        int First = std::numeric_limits<int>::max(), Last = std::numeric_limits<int>::min();
        bool Holds(int x) const { return First <= x && x <= Last; }
    };
    Run RowRun(int y) const
    {
        const int middle = left + (right - left - 1) / 2;
        if (!Covers(middle, y))
            return {};
        int outside = left - 1, inside = middle;
        while (inside - outside > 1) {
            const int x = outside + (inside - outside) / 2;
            (Covers(x, y) ? inside : outside) = x;
        }
        Run run{inside, middle};
        inside = middle;
        outside = right;
        while (outside - inside > 1) {
            const int x = inside + (outside - inside) / 2;
            (Covers(x, y) ? inside : outside) = x;
        }
        run.Last = inside;
        return run;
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
    // Sizes in points at a fixed 96 dpi (the usual desktop resolution), so that a text measures
    // the same on every device and in every bitmap.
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

QRect Canvas::Area() const
{
    return bitmap.Kept();
}

// The figures are given in the bitmap's coordinates, its image holds the part Kept() from its
// top-left corner on.
Point Canvas::InImage(int x, int y) const
{
    const QPoint corner = bitmap.Kept().topLeft();
    return {x - corner.x(), y - corner.y()};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const Point from = InImage(x1, y1), to = InImage(x2, y2);
    x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    QImage& image = bitmap.Image();
    const QRect figure(x1, y1, x2 - x1, y2 - y1);
    if (penWidth == 1 && figure.width() > 1 && figure.height() > 1 &&
        image.rect().contains(figure)) {
        // Every block's image starts with one: written directly, without a painter, where the
        // painter's pixels are plain (it leaves out a clipped corner and one-pixel figures).
        const QRgb pen = ToQColor(penColor).rgb(), brush = ToQColor(brushColor).rgb();
        for (int y = y1; y < y2; ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (y == y1 || y == y2 - 1) {
                std::fill(pixels + x1, pixels + x2, pen);
                continue;
            }
            pixels[x1] = pixels[x2 - 1] = pen;
            if (brushStyle == BrushStyle::Solid)
                std::fill(pixels + x1 + 1, pixels + x2 - 1, brush);
        }
        return;
    }
    QPainter painter(&image);
    if (brushStyle == BrushStyle::Solid)
        painter.fillRect(figure, ToQColor(brushColor));
    Prepare(painter, false);
    for (int i = 0; i < penWidth && x1 + i < x2 - i && y1 + i < y2 - i; ++i)
        painter.drawRect(FigureRect(x1 + i, y1 + i, x2 - i, y2 - i));
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseW, int ellipseH)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const Point from = InImage(x1, y1), to = InImage(x2, y2);
    x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    const RoundedFigure figure(x1, y1, x2, y2, ellipseW / 2.0, ellipseH / 2.0);
    QImage& image = bitmap.Image();
    const QRgb pen = ToQColor(penColor).rgb(), brush = ToQColor(brushColor).rgb();
    const QRect area = QRect(x1, y1, x2 - x1, y2 - y1).intersected(image.rect());
    if (area.isEmpty())
        return;
    // A covered pixel is on the outline when a pixel within the pen's width straight across or
    // down is not covered: inside the outline lie the pixels of the row's run that the runs of
    // the rows a pen's width above and below hold too, a pen's width from its ends.
    const int width = std::max(penWidth, 0);
    std::vector<RoundedFigure::Run> runs;
    for (int y = area.top() - width; y <= area.bottom() + width; ++y)
        runs.push_back(y >= y1 && y < y2 ? figure.RowRun(y) : RoundedFigure::Run{});
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const RoundedFigure::Run* row = &runs[std::size_t(y - area.top() + width)];
        if (row->First > row->Last)
            continue;
        RoundedFigure::Run inner = *row;
        if (width > 0) {
            inner.First = row->First + width;
            inner.Last = row->Last - width;
        }
        for (int k = 1; k <= width; ++k) {
            inner.First = std::max({inner.First, row[-k].First, row[k].First});
            inner.Last = std::min({inner.Last, row[-k].Last, row[k].Last});
        }
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int last = std::min(row->Last, area.right());
        for (int x = std::max(row->First, area.left()); x <= last; ++x) {
            if (!inner.Holds(x))
                pixels[x] = pen;
            else if (brushStyle == BrushStyle::Solid)
                pixels[x] = brush;
        }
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
    QPolygon polygon;
    polygon.reserve(int(points.size()));
    for (const Point& p : points) {
        const Point at = InImage(p.x, p.y);
        polygon.append(QPoint(at.x, at.y));
    }
    // Most wires of a large canvas lie outside the part held: no painter for them.
    const int reach = std::max(penWidth, 1);
    if (!polygon.boundingRect().adjusted(-reach, -reach, reach, reach).intersects(
            bitmap.Image().rect()))
        return;
    QPainter painter(&bitmap.Image());
    Prepare(painter, false);
    painter.drawPolyline(polygon);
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
            PlotThinLine(image, InImage(penPosition.x, penPosition.y), InImage(p.x, p.y), color);
            penPosition = p;
        }
        return;
    }
    QPainter painter(&image);
    Prepare(painter, false);
    for (const Point& p : points) {
        const Point from = InImage(penPosition.x, penPosition.y), to = InImage(p.x, p.y);
        painter.drawLine(from.x, from.y, to.x, to.y);
        penPosition = p;
    }
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const Point at = InImage(x, y);
    QPainter painter(&bitmap.Image());
    painter.setFont(font);
    const QSize extent = TextExtent(text);
    if (brushStyle == BrushStyle::Solid)
        painter.fillRect(QRect(QPoint(at.x, at.y), extent), ToQColor(brushColor));
    painter.setPen(ToQColor(fontColor));
    const QFontMetrics metrics(font);
    painter.drawText(at.x, at.y + metrics.ascent(), text);
}

QSize Canvas::TextExtent(const QString& text) const
{
    // A block measures its name and then writes it on its background: shaping the text once
    // serves both.
    if (!measuredExtent.isValid() || text != measuredText || font != measuredFont) {
        const QFontMetrics metrics(font);
        measuredExtent = QSize(metrics.horizontalAdvance(text), metrics.height());
        measuredText = text;
        measuredFont = font;
    }
    return measuredExtent;
}

void Canvas::Draw(int x, int y, const Bitmap& source)
{
    const Point at = InImage(x + source.Kept().x(), y + source.Kept().y());
    CopyPixels(source.Image(), bitmap.Image(), at.x, at.y);
}

void CopyPixels(const QImage& source, QImage& target, int x, int y)
{
    // In 64 bits, so that a corner near the largest int does not wrap around.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + source.width(), target.width());
    const int64_t bottom = std::min<int64_t>(int64_t(y) + source.height(), target.height());
    if (left >= right || top >= bottom)
        return;
    const size_t bytes = size_t(right - left) * 4;
    for (int64_t row = top; row < bottom; ++row) {
        const uchar* from = source.constScanLine(int(row - y)) + size_t(left - x) * 4;
        std::memcpy(target.scanLine(int(row)) + size_t(left) * 4, from, bytes);
    }
}

} // namespace platform
