// Drawing a trace: grid, labels, the curve (as a band of each pixel column's extremes where its
// points are denser than the pixels) and the marks.
#include "playing/trace_view.h"

#include "plot/format_fixed.h"
#include "plot/plot_grid.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Paints one stored trace. Show replaces it and asks for a repaint, and paintEvent then passes the
// widget's own painter and size to Paint, which draws just as well with another painter. Paint
// takes its margins from the font, then draws the grid with its labels, the curve from CurvePath,
// the marks, and last the frame. A trace without points or with an empty range gets only its
// titles and the frame.
const QColor CurveColour(0, 90, 200);
const QColor MarkColour(200, 40, 40);
const QColor GridColour(215, 215, 215);

// The decimals follow from the grid step, not from the value, so the labels of one axis all have
// the same number of them.
QString Label(double value, double step)
{
    return FormatFixed(value, LabelDecimals(step));
}

// The curve's points within the shown range of x (with one neighbour on each side, so that the
// line runs to the edges), mapped to pixels.
QPainterPath CurvePath(const Trace& trace, const QRectF& area)
{
    // Both divisions need a range above zero, which Paint checks before it calls this.
    const double xScale = area.width() / (trace.XUpper - trace.XLower);
    const double yScale = area.height() / (trace.YUpper - trace.YLower);
    const auto px = [&](double x) { return area.left() + (x - trace.XLower) * xScale; };
    // Pixel rows grow downwards, so values are measured up from the bottom edge.
    const auto py = [&](double y) { return area.bottom() - (y - trace.YLower) * yScale; };
    const std::size_t count = std::min(trace.X.size(), trace.Y.size());
    // The binary searches rely on X increasing. They give the half-open range of points inside the
    // limits.
    std::size_t first = static_cast<std::size_t>(
        std::lower_bound(trace.X.begin(), trace.X.begin() + static_cast<long>(count),
                         trace.XLower) -
        trace.X.begin());
    std::size_t last = static_cast<std::size_t>(
        std::upper_bound(trace.X.begin(), trace.X.begin() + static_cast<long>(count),
                         trace.XUpper) -
        trace.X.begin());
    // Takes in one neighbour on each side. With X at 0, 1, 2, 3, 4 and limits 1.5 to 2.5, the
    // range [2, 3) becomes [1, 4), so the line crosses both edges.
    first = first > 0 ? first - 1 : 0;
    last = std::min(count, last + 1);
    QPainterPath path;
    if (last - first < 2)
        return path;
    // Beyond two points per pixel the curve is reduced to its extremes: an area 500 pixels wide
    // switches above 1000 points. This bounds the path's length without losing peaks.
    const bool dense = static_cast<double>(last - first) > 2 * area.width();
    if (!dense) {
        path.moveTo(px(trace.X[first]), py(trace.Y[first]));
        for (std::size_t n = first + 1; n < last; ++n)
            path.lineTo(px(trace.X[n]), py(trace.Y[n]));
        return path;
    }
    // Each column from its first point down and up to its extremes, joined to the next.
    std::size_t n = first;
    bool started = false;
    // One pass per pixel column. As X increases, a column's points follow each other; values 3, 5,
    // 1, 2 draw from 3 to 1 and up to 5, then on to the next column's first value.
    while (n < last) {
        const double column = std::floor(px(trace.X[n]));
        double low = trace.Y[n], high = trace.Y[n];
        const double entry = trace.Y[n];
        // Starts at the point that named the column, so n advances in each pass and the outer loop
        // ends.
        for (; n < last && std::floor(px(trace.X[n])) == column; ++n) {
            low = std::min(low, trace.Y[n]);
            high = std::max(high, trace.Y[n]);
        }
        if (!started)
            path.moveTo(column, py(entry));
        else
            path.lineTo(column, py(entry));
        started = true;
        path.lineTo(column, py(low));
        path.lineTo(column, py(high));
    }
    return path;
}

} // namespace

TraceView::TraceView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 140);
}

void TraceView::Show(Trace trace)
{
    shown = std::move(trace);
    update();
}

void TraceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, size());
}

void TraceView::Paint(QPainter& painter, QSize size) const
{
    painter.fillRect(QRect(QPoint(), size), palette().base());
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // The left margin fits a sample label, the top one the value title, and the bottom one two
    // lines: the grid labels and the frequency or time title.
    const QRect area(QPoint(metrics.horizontalAdvance(QStringLiteral("-00000.0")) + 8, line + 6),
                     QPoint(size.width() - 14, size.height() - 2 * line - 8));
    const QColor text = palette().text().color();
    painter.setPen(text);
    painter.drawText(QRect(0, 2, size.width(), line), Qt::AlignCenter, shown.YTitle);
    painter.drawText(QRect(0, size.height() - line - 2, size.width(), line), Qt::AlignCenter,
                     shown.XTitle);
    // Guards the divisions by the ranges here and in CurvePath, and skips a widget too small to
    // hold any area.
    const bool drawable = !shown.X.empty() && shown.XUpper > shown.XLower &&
                          shown.YUpper > shown.YLower && area.width() > 0 && area.height() > 0;
    if (drawable) {
        // The callback returns the width of the upper limit's label at the given step plus 16
        // pixels, so that the spacing can take the text into account.
        const GridAxis xs =
            ReadableGrid(shown.XLower, shown.XUpper, area.width(), false, [&](double step) {
                return metrics.horizontalAdvance(Label(shown.XUpper, step)) + 16.0;
            });
        const GridAxis ys = ReadableGrid(shown.YLower, shown.YUpper, area.height(), true,
                                         [&](double) { return 2.0 * line; });
        for (const GridLine& grid : xs.Lines) {
            const int x = area.left() + grid.Position;
            painter.setPen(GridColour);
            painter.drawLine(x, area.top(), x, area.bottom());
            painter.setPen(text);
            painter.drawText(QRect(x - 60, area.bottom() + 3, 120, line), Qt::AlignHCenter,
                             Label(grid.Value, xs.Step));
        }
        for (const GridLine& grid : ys.Lines) {
            const int y = area.top() + grid.Position;
            painter.setPen(GridColour);
            painter.drawLine(area.left(), y, area.right(), y);
            painter.setPen(text);
            painter.drawText(QRect(0, y - line / 2, area.left() - 5, line), Qt::AlignRight,
                             Label(grid.Value, ys.Step));
        }
        // The clip cuts off the neighbours CurvePath adds outside the limits, and marks beyond
        // them. Saving the state lets the clip and the antialiasing end with this block.
        painter.save();
        painter.setClipRect(area);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(CurveColour, 1.2));
        painter.drawPath(CurvePath(shown, area));
        const double xScale = area.width() / (shown.XUpper - shown.XLower);
        const double yScale = area.height() / (shown.YUpper - shown.YLower);
        for (const TraceMark& mark : shown.Marks) {
            // The same mapping as in CurvePath, so a mark sits on the curve's own scale.
            const QPointF at(area.left() + (mark.X - shown.XLower) * xScale,
                             area.bottom() - (mark.Y - shown.YLower) * yScale);
            painter.setPen(QPen(MarkColour, 1, Qt::DashLine));
            painter.drawLine(QPointF(at.x(), area.bottom()), at);
            painter.setPen(MarkColour);
            painter.setBrush(MarkColour);
            painter.drawEllipse(at, 3, 3);
            painter.drawText(QRectF(at.x() - 20, at.y() - line - 3, 40, line), Qt::AlignHCenter,
                             mark.Label);
        }
        painter.restore();
    }
    painter.setPen(text);
    // A painter handed in with a brush set would otherwise fill the frame and cover the curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}
