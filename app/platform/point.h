// A pixel position on a canvas: origin top-left, y growing downwards.
#pragma once

#include <cstdint>

namespace platform {

struct Point
{
    int32_t x = 0, y = 0;
};

inline bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(Point a, Point b)
{
    return !(a == b);
}
inline Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

} // namespace platform

using Point = platform::Point;
