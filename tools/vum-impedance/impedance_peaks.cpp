// The peaks of an impedance magnitude curve.
#include "impedance_peaks.h"

#include <algorithm>

namespace {

// The vertex of the parabola through three points whose middle one is the highest.
ImpedancePeak Vertex(double x0, double y0, double x1, double y1, double x2, double y2)
{
    const double d0 = (y1 - y0) / (x1 - x0);
    const double d1 = (y2 - y1) / (x2 - x1);
    const double curvature = (d1 - d0) / (x2 - x0); // half the second derivative
    if (!(curvature < 0))
        return {x1, y1};
    const double x = std::clamp((x0 + x1) / 2 - d0 / (2 * curvature), x0, x2);
    const double y = y1 + (x - x1) * (d0 + curvature * (x - x0));
    return {x, std::max(y, y1)};
}

} // namespace

std::vector<ImpedancePeak> FindImpedancePeaks(const std::vector<double>& frequencies,
                                              const std::vector<double>& magnitudes)
{
    std::vector<ImpedancePeak> peaks;
    const std::size_t count = std::min(frequencies.size(), magnitudes.size());
    for (std::size_t i = 1; i + 1 < count; ++i)
        if (magnitudes[i] > magnitudes[i - 1] && magnitudes[i] >= magnitudes[i + 1])
            peaks.push_back(Vertex(frequencies[i - 1], magnitudes[i - 1], frequencies[i],
                                   magnitudes[i], frequencies[i + 1], magnitudes[i + 1]));
    return peaks;
}
