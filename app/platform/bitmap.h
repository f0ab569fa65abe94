// An off-screen bitmap with its canvas; the picture lives in a QImage of format RGB32. A bitmap
// may hold the pixels of a part of itself only, so that a canvas far larger than the window
// costs the memory of the window.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>

namespace platform {

class Bitmap
{
public:
    explicit Bitmap(int w = 0, int h = 0);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // The content afterwards is not meaningful: redraw it.
    void SetSize(int w, int h);
    // Holds the pixels of `area` only, as far as it lies in the bitmap (a null rectangle: all
    // of them). Drawing elsewhere is lost; the content afterwards is not meaningful.
    void KeepOnly(const QRect& area);
    // Holds no pixels (a picture drawn when needed): the size stays, drawing is lost.
    void KeepNone();
    // The part whose pixels the bitmap holds, in its own coordinates: Image()'s top-left pixel
    // is Kept().topLeft().
    QRect Kept() const { return kept; }
    platform::Canvas& Canvas() { return *canvas; }
    const QImage& Image() const { return image; }
    QImage& Image() { return image; }
    // The colour of one pixel as 0xBBGGRR; black outside the part held.
    uint32_t Pixel(int x, int y) const;

private:
    void Allocate(int w, int h, const QRect& area);

    int width = 0, height = 0;
    QRect keptRequest; // as asked for, before clipping
    QRect kept;
    QImage image;
    std::unique_ptr<platform::Canvas> canvas;
};

} // namespace platform
