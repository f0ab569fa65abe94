// The impedance plot's grids and curve, drawn into an off-screen bitmap.
#include "plot/plot_drawing.h"

#include "common/simulation_context.h"
#include "platform/bitmap.h"
#include "plot/format_fixed.h"
#include "plot/plot_grid.h"

#include <utility>
#include <vector>

std::vector<double> Frequencies;
std::vector<double> Magnitudes;
double MinMagnitude = 0, MaxMagnitude = 0;
double PixelsPerHz = 0, PixelsPerMOhm = 0;
double LowestGridFrequency = 0;

namespace {

std::pair<double, double> FrequencyAxisRange()
{
    if (!Frequencies.empty())
        return {Frequencies.front(), Frequencies.back()};
    ReadFrequencyRange();
    return {CachedLowerLimit, CachedHigherLimit};
}

} // namespace

void DrawAxes(platform::Bitmap& bitmap, double lower, double upper)
{
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    platform::Canvas& canvas = bitmap.Canvas();
    canvas.SetPenColor(0x000000);
    canvas.SetBrushColor(0x000000);
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.Rectangle(0, 0, w, h);
    canvas.SetPenColor(GridColor);
    canvas.SetFontColor(GridColor);

    const auto [lowestFrequency, highestFrequency] = FrequencyAxisRange();
    const TgridAxis frequencies = FrequencyGrid(lowestFrequency, highestFrequency, w);
    PixelsPerHz = frequencies.PixelsPerUnit;
    LowestGridFrequency = lowestFrequency;
    for (const TgridLine& line : frequencies.Lines) {
        canvas.MoveTo(line.Position, 0);
        canvas.LineTo(line.Position, h - 13);
        canvas.TextOut(line.Position - 12, h - 13, FormatFixed(line.Value, 0, 4) + " Hz");
    }

    const TgridAxis magnitudes = MagnitudeGrid(lower, upper, h);
    PixelsPerMOhm = magnitudes.PixelsPerUnit;
    for (const TgridLine& line : magnitudes.Lines) {
        canvas.MoveTo(0, line.Position);
        canvas.LineTo(w, line.Position);
        canvas.TextOut(0, line.Position - 7, FormatFixed(line.Value, 0) + " MOhm");
    }
}

void DrawCurve(platform::Bitmap& bitmap)
{
    if (Magnitudes.empty())
        return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const int n = int(Magnitudes.size());
    platform::Canvas& canvas = bitmap.Canvas();
    canvas.SetPenColor(CurveColor);
    const double range = MaxMagnitude - MinMagnitude;
    const double scale = range != 0 ? h / range : 0;
    auto y = [&](int i) { return h - RoundToPixel((Magnitudes[i] - MinMagnitude) * scale); };
    canvas.MoveTo(0, y(0));
    std::vector<platform::Point> points;
    points.reserve(n - 1);
    for (int i = 1; i < n; ++i)
        points.push_back({RoundToPixel(i * (double(w) / n)), y(i)});
    canvas.LinesTo(points);
}
