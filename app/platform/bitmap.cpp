// Off-screen bitmap: a QImage in RGB32 with a canvas drawing on it.
#include "platform/bitmap.h"

namespace platform {

Bitmap::Bitmap(int w, int h) : canvas(std::make_unique<platform::Canvas>(*this))
{
    SetSize(w, h);
}

void Bitmap::SetSize(int w, int h)
{
    if (w == Width() && h == Height() && !image.isNull())
        return;
    image = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
}

uint32_t Bitmap::Pixel(int x, int y) const
{
    const QRgb rgb = image.pixel(x, y);
    return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

} // namespace platform
