// The kept curves and their colours.
#include "plot/kept_curves.h"

#include <algorithm>

namespace {
// 0xBBGGRR: orange, cyan, magenta, yellow, red, sky blue, pink, lavender, violet, sand, teal,
// brown.
constexpr uint32_t Palette[MaxKeptCurves] = {0x0080FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                             0x4040FF, 0xFF9040, 0xC080FF, 0xFFC0C0,
                                             0xFF40A0, 0x80C0E0, 0xA0A000, 0x2060A0};
} // namespace

uint32_t ImaginaryShade(uint32_t color)
{
    return (color >> 1) & 0x7F7F7F; // half of each channel
}

bool KeepCurve(std::vector<KeptCurve>& kept, const QString& name,
               const std::vector<double>& frequencies,
               const std::vector<std::complex<double>>& impedances)
{
    for (uint32_t color : Palette) {
        const bool taken = std::any_of(kept.begin(), kept.end(),
                                       [&](const KeptCurve& c) { return c.Color == color; });
        if (!taken) {
            kept.push_back({name, color, frequencies, impedances, false});
            return true;
        }
    }
    return false;
}
