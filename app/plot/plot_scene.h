// The plot as a list of figures in bitmap pixels, painted either onto a bitmap's canvas (the
// window, PNG export) or through a QPainter (SVG export), so that both show the same picture.
#pragma once

#include "platform/point.h"

#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace platform {
class Canvas;
}

struct SceneFigure
{
    enum class Kind {
        Fill,     // Points[0] to Points[1]: a filled rectangle covering x1..x2-1, y1..y2-1
        Polyline, // through Points, every pixel of the line but its last
        Text,     // Text with its top-left corner at Points[0], on the scene's opaque ground
    };
    Kind Shape;
    uint32_t Color; // 0xBBGGRR
    std::vector<platform::Point> Points;
    QString Text;
};

struct PlotScene
{
    int Width = 0, Height = 0;
    std::vector<SceneFigure> Figures;
    uint32_t Ground = 0x000000; // under every text, 0xBBGGRR

    void Fill(int x1, int y1, int x2, int y2, uint32_t color);
    void Line(int x1, int y1, int x2, int y2, uint32_t color);
    void Polyline(std::vector<platform::Point> points, uint32_t color);
    void Text(int x, int y, const QString& text, uint32_t color);
};

void PaintScene(const PlotScene& scene, platform::Canvas& canvas);
// Vector painting for SVG: lines and text as figures, text in the painter's font placed like
// the canvas places it.
void PaintScene(const PlotScene& scene, QPainter& painter);
