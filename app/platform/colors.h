// Colours are written 0xBBGGRR (blue in the high byte, the layout of a Windows COLORREF), the
// form every colour constant of the program takes; these convert them to QColor and back.
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

inline QColor ToQColor(uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline uint32_t FromQColor(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

} // namespace platform
