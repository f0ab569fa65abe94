// Drawing on a bitmap with exact pixel rules, which the drawings and their tests count pixels by:
// figures given by two corners cover x1..x2-1 and y1..y2-1, text sits by its top-left corner,
// nothing is antialiased.
#pragma once

#include "platform/point.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;

namespace platform {

class Bitmap;

enum class BrushStyle { Solid, Clear };

class Canvas
{
public:
    explicit Canvas(Bitmap& target);

    void SetPenColor(uint32_t color) { penColor = color; }
    void SetPenWidth(int width) { penWidth = width; }
    void SetBrushColor(uint32_t color) { brushColor = color; }
    void SetBrushStyle(BrushStyle style) { brushStyle = style; }
    // The face asked for; the nearest face the system has is used.
    void SetFont(const QString& face, int pointSize, bool italic = false);
    void SetFontColor(uint32_t color) { fontColor = color; }
    void SetFontItalic(bool italic);
    uint32_t PenColor() const { return penColor; }
    // The part of its bitmap whose pixels the canvas draws (Bitmap::Kept()).
    QRect Area() const;
    uint32_t BrushColor() const { return brushColor; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int ellipseW, int ellipseH);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polyline(const std::vector<Point>& points);
    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), every pixel of the line but its last, in any
    // direction, and moves the pen there.
    void LineTo(int x, int y);
    // The same pixels as LineTo through each point in turn, so that a curve stays connected;
    // a curve of a million points draws in a blink.
    void LinesTo(const std::vector<Point>& points);
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    // Opaque copy of a whole bitmap (the part it holds) with its top-left corner at (x, y),
    // clipped to this one.
    void Draw(int x, int y, const Bitmap& source);

private:
    void Prepare(QPainter& painter, bool fill) const;
    Point InImage(int x, int y) const;

    Bitmap& bitmap;
    uint32_t penColor = 0x000000;
    int penWidth = 1;
    uint32_t brushColor = 0xFFFFFF;
    BrushStyle brushStyle = BrushStyle::Solid;
    QFont font;
    uint32_t fontColor = 0x000000;
    Point penPosition;
    // The last text measured, in measuredFont.
    mutable QString measuredText;
    mutable QFont measuredFont;
    mutable QSize measuredExtent;
};

// Opaque copy of the whole of `source` with its top-left corner at (x, y) of `target`, clipped.
void CopyPixels(const QImage& source, QImage& target, int x, int y);

} // namespace platform
