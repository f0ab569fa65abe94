// Painting the plot's figures on a canvas or a QPainter.
#include "plot/plot_scene.h"

#include "platform/canvas.h"
#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

// Collects figures in drawing order and replays them on a canvas or through a QPainter. Later
// figures cover earlier ones, so the order of the adding calls decides what stays visible. Both
// painters read a figure's first point before looking at its kind, so each figure needs at least
// one point, and a change to how one painter places a kind has to be matched in the other.
void PlotScene::Fill(int x1, int y1, int x2, int y2, uint32_t color)
{
    Figures.push_back({SceneFigure::Kind::Fill, color, {{x1, y1}, {x2, y2}}, {}});
}

void PlotScene::Line(int x1, int y1, int x2, int y2, uint32_t color)
{
    Figures.push_back({SceneFigure::Kind::Polyline, color, {{x1, y1}, {x2, y2}}, {}});
}

void PlotScene::Polyline(std::vector<platform::Point> points, uint32_t color)
{
    Figures.push_back({SceneFigure::Kind::Polyline, color, std::move(points), {}});
}

void PlotScene::Text(int x, int y, const QString& text, uint32_t color)
{
    Figures.push_back({SceneFigure::Kind::Text, color, {{x, y}}, text});
}

void PaintScene(const PlotScene& scene, platform::Canvas& canvas)
{
    for (const SceneFigure& figure : scene.Figures) {
        const platform::Point first = figure.Points.front();
        switch (figure.Shape) {
        case SceneFigure::Kind::Fill:
            // The pen takes the fill's colour too, so that no border in an earlier colour remains.
            canvas.SetPenColor(figure.Color);
            canvas.SetBrushColor(figure.Color);
            canvas.SetBrushStyle(platform::BrushStyle::Solid);
            canvas.Rectangle(first.x, first.y, figure.Points[1].x, figure.Points[1].y);
            break;
        case SceneFigure::Kind::Polyline:
            canvas.SetPenColor(figure.Color);
            canvas.MoveTo(first.x, first.y);
            // MoveTo has already used the first point, so only the rest are passed on.
            canvas.LinesTo({figure.Points.begin() + 1, figure.Points.end()});
            break;
        case SceneFigure::Kind::Text:
            // The brush may still hold the colour of an earlier fill, so the ground behind the
            // text is set each time.
            canvas.SetBrushColor(scene.Ground);
            canvas.SetBrushStyle(platform::BrushStyle::Solid);
            canvas.SetFontColor(figure.Color);
            canvas.TextOut(first.x, first.y, figure.Text);
            break;
        }
    }
}

void PaintScene(const PlotScene& scene, QPainter& painter)
{
    const QFontMetrics metrics(painter.font());
    for (const SceneFigure& figure : scene.Figures) {
        const platform::Point first = figure.Points.front();
        switch (figure.Shape) {
        case SceneFigure::Kind::Fill:
            // A QRect built from two corners includes both, hence the -1: a fill from 0 to 10
            // covers pixels 0 to 9, as on the canvas.
            painter.fillRect(QRect(QPoint(first.x, first.y),
                                   QPoint(figure.Points[1].x - 1, figure.Points[1].y - 1)),
                             platform::ToQColor(figure.Color));
            break;
        case SceneFigure::Kind::Polyline: {
            QPolygon polygon;
            for (const platform::Point p : figure.Points)
                polygon << QPoint(p.x, p.y);
            painter.setPen(QPen(platform::ToQColor(figure.Color), 1));
            painter.drawPolyline(polygon);
            break;
        }
        case SceneFigure::Kind::Text: {
            const QRect box(QPoint(first.x, first.y),
                            QSize(metrics.horizontalAdvance(figure.Text), metrics.height()));
            // The ground is painted by hand before the text, which drawText then puts over it.
            painter.fillRect(box, platform::ToQColor(scene.Ground));
            painter.setPen(platform::ToQColor(figure.Color));
            // drawText expects the baseline, while the figure stores the top edge: top 20 with an
            // ascent of 12 gives 32.
            painter.drawText(first.x, first.y + metrics.ascent(), figure.Text);
            break;
        }
        }
    }
}
