// Fitting the bore into the picture.
#include "bore/bore_scale.h"

#include <algorithm>
#include <cmath>

BoreScale FitBoreScale(const BoreProfile& profile, int width, int height, bool exaggerated)
{
    const double room = std::max(1, width - BoreMarginLeft - BoreMarginRight);
    const double halfHeight = std::max(1, height - BoreMarginTop - BoreMarginBottom) / 2.0;
    // A line without length or width still gets a scale, so that its marks have places.
    const double length = profile.Length > 0 ? profile.Length : 1;
    const double reach = profile.Reach > 0 ? profile.Reach : 1;
    BoreScale scale;
    scale.Along = room / length;
    scale.Across = halfHeight / reach;
    if (!exaggerated)
        scale.Along = scale.Across = std::min(scale.Along, scale.Across);
    scale.Left = BoreMarginLeft;
    scale.Axis = BoreMarginTop + halfHeight;
    return scale;
}

double TickStep(double minimum)
{
    const double decade = std::pow(10.0, std::floor(std::log10(minimum)));
    for (const double multiple : {1.0, 2.0, 5.0, 10.0})
        if (multiple * decade >= minimum * (1 - 1e-12))
            return multiple * decade;
    return 10 * decade;
}
