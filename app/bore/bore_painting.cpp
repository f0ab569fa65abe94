// The figures of the bore's picture.
#include "bore/bore_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor Air(205, 225, 245); // inside the bore and an open chimney
const QColor Wall(30, 40, 60);   // the wall's outline
const QColor Closed(60, 60, 70); // a closed chimney, stopped by a pad or a finger
const QColor Marks(170, 60, 40); // the places without geometry
const QColor Axes(90, 90, 90);
// Points per Bessel horn: enough for a smooth bell at any window size.
constexpr int HornPoints = 96;
// Least room between two ticks' labels, in pixels.
constexpr int LengthTickRoom = 70, RadiusTickRoom = 28;
// The length axis's line, above its labels, below the marks' names.
constexpr int LengthAxisFromBottom = 26;

// The upper wall from the input to the end, joints and steps included.
QPolygonF UpperWall(const BoreProfile& profile, const BoreScale& scale)
{
    QPolygonF wall;
    for (const BoreSection& section : profile.Sections) {
        if (section.Shape != BoreSection::Kind::Duct)
            continue;
        const bool curved = section.Flare != 0 && section.R1 != section.R2;
        const int points = curved ? HornPoints : 1;
        for (int i = 0; i <= points; ++i) {
            const double x = section.Length * i / points;
            wall << QPointF(scale.X(section.Start + x), scale.Y(section.RadiusAt(x)));
        }
    }
    return wall;
}

void PaintBody(QPainter& painter, const BoreProfile& profile, const BoreScale& scale)
{
    const QPolygonF upper = UpperWall(profile, scale);
    if (upper.isEmpty())
        return;
    QPolygonF lower;
    for (const QPointF& point : upper)
        lower << QPointF(point.x(), 2 * scale.Axis - point.y());
    QPolygonF body = upper;
    std::reverse(lower.begin(), lower.end());
    body << lower;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Air);
    painter.drawPolygon(body);
    painter.setPen(QPen(Wall, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(upper);
    painter.drawPolyline(lower);
    // The ends of the bore, across the axis.
    painter.drawLine(upper.front(), lower.back());
    painter.drawLine(upper.back(), lower.front());
    painter.setPen(QPen(Axes, 1, Qt::DashDotLine));
    painter.drawLine(QPointF(upper.front().x(), scale.Axis), QPointF(upper.back().x(), scale.Axis));
}

// A chimney on the upper wall: hollow when open, filled when closed.
void PaintHole(QPainter& painter, const BoreSection& hole, const BoreScale& scale)
{
    const QRectF chimney(
        QPointF(scale.X(hole.Start - hole.HoleRadius), scale.Y(hole.R1 + hole.Height)),
        QPointF(scale.X(hole.Start + hole.HoleRadius), scale.Y(hole.R1)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hole.Open ? Air : Closed);
    // One pixel into the bore, so that an open chimney's air joins the bore's.
    painter.drawRect(chimney.adjusted(0, 0, 0, 1));
    painter.setPen(QPen(Wall, 1.5));
    painter.drawLine(chimney.topLeft(), chimney.bottomLeft());
    painter.drawLine(chimney.topRight(), chimney.bottomRight());
    if (!hole.Open)
        painter.drawLine(chimney.topLeft(), chimney.topRight());
    painter.setPen(Wall);
    const QRectF name(chimney.center().x() - 40, chimney.top() - 18, 80, 16);
    painter.drawText(name, Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(hole.Name));
}

// A place without geometry: a dashed line across the bore and its name below, kept inside the
// picture.
void PaintMark(QPainter& painter, int width, const BoreSection& mark, const BoreProfile& profile,
               const BoreScale& scale)
{
    const double x = scale.X(mark.Start);
    const double top = scale.Y(profile.Reach) - 6, bottom = 2 * scale.Axis - top;
    painter.setPen(QPen(Marks, 1, Qt::DashLine));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    painter.setPen(Marks);
    const QString text = QString::fromStdString(mark.Name + " (" + mark.Label + ")");
    const double textWidth = painter.fontMetrics().horizontalAdvance(text) + 4;
    const double left = std::clamp(x - textWidth / 2, 0.0, std::max(0.0, width - textWidth));
    painter.drawText(QRectF(left, bottom + 2, textWidth, 16), Qt::AlignCenter, text);
}

QString TickLabel(double value, double step)
{
    const int decimals = std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 6);
    return QString::number(std::abs(value) < step / 2 ? 0.0 : value, 'f', decimals);
}

void PaintAxes(QPainter& painter, int width, int height, const BoreProfile& profile,
               const BoreScale& scale)
{
    painter.setPen(Axes);
    // Lengths along the bottom edge, from the input.
    const double y = height - LengthAxisFromBottom;
    const double length = std::max(profile.Length, scale.CmAt(width - BoreMarginRight));
    const double step = TickStep(LengthTickRoom / scale.Along);
    painter.drawLine(QPointF(scale.X(0), y), QPointF(scale.X(length), y));
    for (int i = 0; i * step <= length * (1 + 1e-12); ++i) {
        const double x = scale.X(i * step);
        painter.drawLine(QPointF(x, y), QPointF(x, y + 4));
        painter.drawText(QRectF(x - 40, y + 5, 80, 14), Qt::AlignHCenter | Qt::AlignTop,
                         TickLabel(i * step, step));
    }
    painter.drawText(QRectF(0, y + 5, BoreMarginLeft - 6, 14), Qt::AlignRight | Qt::AlignTop,
                     "x (cm)");
    // Radii along the left edge, on both sides of the axis.
    const double x = BoreMarginLeft - 10;
    const double reach = (scale.Axis - BoreMarginTop) / scale.Across;
    const double radiusStep = TickStep(RadiusTickRoom / scale.Across);
    painter.drawLine(QPointF(x, scale.Y(reach)), QPointF(x, scale.Y(-reach)));
    for (int i = -int(reach / radiusStep); i * radiusStep <= reach * (1 + 1e-12); ++i) {
        const double tick = scale.Y(i * radiusStep);
        painter.drawLine(QPointF(x - 4, tick), QPointF(x, tick));
        painter.drawText(QRectF(0, tick - 7, x - 6, 14), Qt::AlignRight | Qt::AlignVCenter,
                         TickLabel(std::abs(i * radiusStep), radiusStep));
    }
    painter.drawText(QRectF(0, 4, BoreMarginLeft + 40, 14), Qt::AlignLeft | Qt::AlignTop, "r (cm)");
}

} // namespace

void PaintBore(QPainter& painter, int width, int height, const BoreProfile& profile,
               const BoreScale& scale, const QString& message)
{
    painter.fillRect(0, 0, width, height, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!message.isEmpty()) {
        painter.setPen(Axes);
        painter.drawText(QRect(20, 0, width - 40, height), Qt::AlignCenter | Qt::TextWordWrap,
                         message);
        return;
    }
    PaintAxes(painter, width, height, profile, scale);
    PaintBody(painter, profile, scale);
    for (const BoreSection& section : profile.Sections) {
        if (section.Shape == BoreSection::Kind::Hole)
            PaintHole(painter, section, scale);
        else if (section.Shape == BoreSection::Kind::Mark)
            PaintMark(painter, width, section, profile, scale);
    }
}
