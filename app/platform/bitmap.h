// An off-screen bitmap with its canvas; the picture lives in a QImage of format RGB32.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <cstdint>
#include <memory>

namespace platform {

class Bitmap
{
public:
    explicit Bitmap(int w = 0, int h = 0);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    // The content afterwards is not meaningful: redraw it.
    void SetSize(int w, int h);
    platform::Canvas& Canvas() { return *canvas; }
    const QImage& Image() const { return image; }
    QImage& Image() { return image; }
    // The colour of one pixel as 0xBBGGRR.
    uint32_t Pixel(int x, int y) const;

private:
    QImage image;
    std::unique_ptr<platform::Canvas> canvas;
};

} // namespace platform
