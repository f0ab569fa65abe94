// Off-screen bitmap: a QImage in RGB32, of the part held, with a canvas drawing on it.
#include "platform/bitmap.h"

namespace platform {

Bitmap::Bitmap(int w, int h) : canvas(std::make_unique<platform::Canvas>(*this))
{
    Allocate(w, h, keptRequest);
}

void Bitmap::SetSize(int w, int h)
{
    Allocate(w, h, keptRequest);
}

void Bitmap::KeepOnly(const QRect& area)
{
    Allocate(width, height, area);
}

void Bitmap::KeepNone()
{
    // Empty but not null, which would mean all of it.
    Allocate(width, height, QRect(0, 0, 0, 1));
}

void Bitmap::Allocate(int w, int h, const QRect& area)
{
    const QRect whole(0, 0, std::max(w, 0), std::max(h, 0));
    const QRect part = area.isNull() ? whole : area.intersected(whole);
    keptRequest = area;
    if (whole.width() == width && whole.height() == height && part == kept &&
        (!image.isNull() || part.isEmpty()))
        return;
    width = whole.width();
    height = whole.height();
    kept = part;
    image = QImage(kept.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
}

uint32_t Bitmap::Pixel(int x, int y) const
{
    if (!kept.contains(x, y))
        return 0;
    const QRgb rgb = image.pixel(x - kept.x(), y - kept.y());
    return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

} // namespace platform
