// Painting the plot's figures on a canvas or a QPainter.
#include "plot/plot_scene.h"

#include "platform/canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {
// Collects figures in a list and paints them in that order on either of two targets, so later
// figures cover earlier ones. The TplotScene methods only append; nothing is drawn until one of
// the PaintScene overloads walks the list. Both overloads must be changed together to keep window
// and SVG alike. Colours are stored with red in the lowest byte, which the canvas takes as they
// are and ToColor unpacks for Qt: 0x0000FF is red.
QColor ToColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
} // namespace

void TplotScene::Fill(int x1, int y1, int x2, int y2, uint32_t color)
{
    Figures.push_back({TsceneFigure::Kind::Fill, color, {{x1, y1}, {x2, y2}}, {}});
}

void TplotScene::Line(int x1, int y1, int x2, int y2, uint32_t color)
{
    // A line is a polyline of two points, so its end pixel is left out too; callers that need it
    // pass one pixel more.
    Figures.push_back({TsceneFigure::Kind::Polyline, color, {{x1, y1}, {x2, y2}}, {}});
}

void TplotScene::Polyline(std::vector<platform::Point> points, uint32_t color)
{
    Figures.push_back({TsceneFigure::Kind::Polyline, color, std::move(points), {}});
}

void TplotScene::Text(int x, int y, const QString& text, uint32_t color)
{
    Figures.push_back({TsceneFigure::Kind::Text, color, {{x, y}}, text});
}

void PaintScene(const TplotScene& scene, platform::Canvas& canvas)
{
    for (const TsceneFigure& figure : scene.Figures) {
        // Every figure must have at least one point, and a Fill two.
        const platform::Point first = figure.Points.front();
        switch (figure.Shape) {
        case TsceneFigure::Kind::Fill:
            // The pen gets the fill's colour so that the rectangle's outline does not stand out.
            canvas.SetPenColor(figure.Color);
            canvas.SetBrushColor(figure.Color);
            canvas.SetBrushStyle(platform::BrushStyle::Solid);
            canvas.Rectangle(first.x, first.y, figure.Points[1].x, figure.Points[1].y);
            break;
        case TsceneFigure::Kind::Polyline:
            canvas.SetPenColor(figure.Color);
            canvas.MoveTo(first.x, first.y);
            // MoveTo has already used the first point, so only the rest are passed.
            canvas.LinesTo({figure.Points.begin() + 1, figure.Points.end()});
            break;
        case TsceneFigure::Kind::Text:
            canvas.SetBrushColor(0x000000);
            canvas.SetBrushStyle(platform::BrushStyle::Solid);
            canvas.SetFontColor(figure.Color);
            canvas.TextOut(first.x, first.y, figure.Text);
            break;
        }
    }
}

void PaintScene(const TplotScene& scene, QPainter& painter)
{
    const QFontMetrics metrics(painter.font());
    for (const TsceneFigure& figure : scene.Figures) {
        const platform::Point first = figure.Points.front();
        switch (figure.Shape) {
        case TsceneFigure::Kind::Fill:
            // A QRect built from two corners includes both, hence the -1: a fill from 0 to 10
            // covers 0 to 9.
            painter.fillRect(QRect(QPoint(first.x, first.y),
                                   QPoint(figure.Points[1].x - 1, figure.Points[1].y - 1)),
                             ToColor(figure.Color));
            break;
        case TsceneFigure::Kind::Polyline: {
            QPolygon polygon;
            for (const platform::Point p : figure.Points)
                polygon << QPoint(p.x, p.y);
            painter.setPen(QPen(ToColor(figure.Color), 1));
            painter.drawPolyline(polygon);
            break;
        }
        case TsceneFigure::Kind::Text: {
            // The box is measured with the painter's own font, so the black ground fits the text
            // drawn over it.
            const QRect box(QPoint(first.x, first.y),
                            QSize(metrics.horizontalAdvance(figure.Text), metrics.height()));
            painter.fillRect(box, Qt::black);
            painter.setPen(ToColor(figure.Color));
            // drawText takes the baseline, while the figure holds the top edge; the ascent is the
            // distance between them.
            painter.drawText(first.x, first.y + metrics.ascent(), figure.Text);
            break;
        }
        }
    }
}
