// Grid line positions of the impedance plot.
#include "plot/plot_grid.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps off-bitmap coordinates far outside any bitmap without overflowing the painter.
constexpr double PixelLimit = 1.0e6;

bool IsScalableSpan(double span)
{
    return std::isfinite(span) && span > 0;
}

double GridStep(double span, double multiple)
{
    return multiple * std::pow(10.0, std::trunc(std::log10(span)) - 1);
}

// True when the loop may take another step: adding the step must still move the running value,
// otherwise limits far beyond the step's resolution would keep the loop in place for ever.
bool Advance(double& value, double step)
{
    const double next = value + step;
    if (!(next > value))
        return false;
    value = next;
    return true;
}
} // namespace

int RoundToPixel(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > PixelLimit)
        return int(PixelLimit);
    if (value < -PixelLimit)
        return -int(PixelLimit);
    return int(std::nearbyint(value)); // default rounding mode: halves to even
}

int LabelDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    return std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 12);
}

GridAxis FrequencyGrid(double lower, double upper, int width)
{
    const double span = upper - lower;
    if (!IsScalableSpan(span))
        return {{}, 0};
    const double step = GridStep(span, 4);
    GridAxis axis{{}, width / span, step};
    double f = (std::trunc(lower / step) + 1) * step;
    do
        axis.Lines.push_back({RoundToPixel((f - lower) * axis.PixelsPerUnit), f});
    while (Advance(f, step) && f < upper);
    return axis;
}

GridAxis MagnitudeGrid(double lower, double upper, int height)
{
    const double span = upper - lower;
    if (!IsScalableSpan(span))
        return {{}, 0};
    const double step = GridStep(span, 8);
    GridAxis axis{{}, height / span, step};
    double m = std::trunc(lower / step) * step;
    do {
        const int y = height - RoundToPixel((m - lower) * axis.PixelsPerUnit);
        if (7 < y && y < height - 7)
            axis.Lines.push_back({y, m});
    } while (Advance(m, step) && m < upper);
    return axis;
}

namespace {
// The smallest 1-2-5 step at least spacing(step) pixels wide at the scale; 0 when none is.
double ReadableStep(double pixelsPerUnit, const std::function<double(double step)>& spacing)
{
    double decade = std::pow(10.0, std::floor(std::log10(1 / pixelsPerUnit)));
    for (int k = 0; k < 40 && std::isfinite(decade); ++k, decade *= 10)
        for (const double multiple : {1.0, 2.0, 5.0})
            if (multiple * decade * pixelsPerUnit >= spacing(multiple * decade))
                return multiple * decade;
    return 0;
}
} // namespace

GridAxis ReadableGrid(double lower, double upper, int pixels, bool upward,
                      const std::function<double(double step)>& spacing)
{
    const double span = upper - lower;
    if (!IsScalableSpan(span) || pixels <= 0)
        return {{}, 0};
    GridAxis axis{{}, pixels / span, 0};
    axis.Step = ReadableStep(axis.PixelsPerUnit, spacing);
    // Multiples beyond 2^53 would no longer step one by one.
    constexpr double LargestExactMultiple = 9.0e15;
    const double first = std::ceil(lower / axis.Step - 1e-9);
    const double last = std::floor(upper / axis.Step + 1e-9);
    if (!(axis.Step > 0) || !(std::abs(first) < LargestExactMultiple) ||
        !(std::abs(last) < LargestExactMultiple) || last - first > pixels)
        return {{}, axis.PixelsPerUnit, axis.Step};
    for (double k = first; k <= last; ++k) {
        const double value = k * axis.Step + 0.0; // + 0.0 turns -0 into 0
        const int offset = RoundToPixel((value - lower) * axis.PixelsPerUnit);
        axis.Lines.push_back({upward ? pixels - offset : offset, value});
    }
    return axis;
}

GridAxis ReadableLogGrid(double lower, double upper, int pixels, double spacing)
{
    if (!(lower > 0) || !IsScalableSpan(upper - lower) || pixels <= 0)
        return {{}, 0};
    GridAxis axis{{}, pixels / std::log(upper / lower), 0};
    const auto linesAt = [&](const std::vector<double>& multiples, int everyDecades) {
        std::vector<GridLine> lines;
        const int first = int(std::floor(std::log10(lower))),
                  last = int(std::ceil(std::log10(upper)));
        for (int n = first; n <= last; ++n) {
            if (n % everyDecades != 0)
                continue;
            for (const double m : multiples) {
                const double value = m * std::pow(10.0, n);
                if (value >= lower * (1 - 1e-12) && value <= upper * (1 + 1e-12))
                    lines.push_back(
                        {RoundToPixel(std::log(value / lower) * axis.PixelsPerUnit), value});
            }
        }
        return lines;
    };
    const auto roomy = [&](const std::vector<GridLine>& lines) {
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].Position - lines[i - 1].Position < spacing)
                return false;
        return true;
    };
    const std::vector<double> sets[] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 5}, {1}};
    for (const std::vector<double>& multiples : sets) {
        std::vector<GridLine> lines = linesAt(multiples, 1);
        if (!roomy(lines))
            continue;
        if (lines.size() >= 3 || &multiples != &sets[0]) {
            axis.Lines = std::move(lines);
            return axis;
        }
        // Less than a decade: linear steps, roomy where the axis is most crowded, at the top,
        // where a hertz takes PixelsPerUnit / upper pixels against pixels / span on a linear axis.
        const GridAxis linear = ReadableGrid(lower, upper, pixels, false, [&](double) {
            return spacing * pixels / (upper - lower) * upper / axis.PixelsPerUnit;
        });
        axis.Step = linear.Step;
        for (const GridLine& line : linear.Lines)
            axis.Lines.push_back(
                {RoundToPixel(std::log(line.Value / lower) * axis.PixelsPerUnit), line.Value});
        return axis;
    }
    for (int every = 2; every < 400; every *= 2)
        if (std::log(std::pow(10.0, every)) * axis.PixelsPerUnit >= spacing) {
            axis.Lines = linesAt({1}, every);
            return axis;
        }
    return axis;
}
