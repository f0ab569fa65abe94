// The impedance plot's grids and curve, drawn into an off-screen bitmap.
#include "plot/plot_drawing.h"

#include "platform/bitmap.h"
#include "plot/format_fixed.h"
#include "plot/plot_model.h"

#include <vector>

// Collects figures in a PlotScene and then paints the scene onto a bitmap's canvas. AxesScene adds
// the ground and the frequency grid first and the magnitude grid over them, leaving both scales in
// the globals here. The curve is scaled by MinMagnitude and MaxMagnitude in ohms, while the grid
// takes its limits in megohms from the caller, so the two pairs have to describe the same range
// for curve and grid to agree.
std::vector<double> Magnitudes;
double MinMagnitude = 0, MaxMagnitude = 0;
double PixelsPerHz = 0, PixelsPerMOhm = 0;

void AddFrequencyGrid(PlotModel& plot, PlotScene& scene, double lower, double upper)
{
    const int w = scene.Width, h = scene.Height;
    // The fill covers the whole scene, so this grid has to be added before any other figure.
    scene.Fill(0, 0, w, h, 0x000000);
    const GridAxis frequencies = FrequencyGrid(lower, upper, w);
    PixelsPerHz = frequencies.PixelsPerUnit;
    plot.Frequency = {lower, PixelsPerHz, false, w};
    for (const GridLine& line : frequencies.Lines) {
        scene.Line(line.Position, 0, line.Position, h - 13, GridColor);
        scene.Text(line.Position - 12, h - 13, FormatFixed(line.Value, 0, 4) + " Hz", GridColor);
    }
}

GridAxis AddMagnitudeGrid(PlotScene& scene, double lower, double upper)
{
    const GridAxis axis = MagnitudeGrid(lower, upper, scene.Height);
    for (const GridLine& line : axis.Lines) {
        scene.Line(0, line.Position, scene.Width, line.Position, GridColor);
        scene.Text(0, line.Position - 7, FormatFixed(line.Value, 0) + " MOhm", GridColor);
    }
    return axis;
}

PlotScene AxesScene(PlotModel& plot, int width, int height, double lower, double upper)
{
    PlotScene scene{width, height, {}};
    const auto [lowestFrequency, highestFrequency] = plot.WholeFrequencyRange();
    AddFrequencyGrid(plot, scene, lowestFrequency, highestFrequency);
    PixelsPerMOhm = AddMagnitudeGrid(scene, lower, upper).PixelsPerUnit;
    return scene;
}

void AddCurveByIndex(PlotScene& scene)
{
    if (Magnitudes.empty())
        return;
    const int w = scene.Width, h = scene.Height;
    const int n = int(Magnitudes.size());
    const double range = MaxMagnitude - MinMagnitude;
    // A flat curve would divide by zero here; scale 0 puts its points on the bottom edge, y = h.
    const double scale = range != 0 ? h / range : 0;
    auto y = [&](int i) { return h - RoundToPixel((Magnitudes[i] - MinMagnitude) * scale); };
    std::vector<platform::Point> points;
    points.reserve(n);
    points.push_back({0, y(0)});
    // The spacing is w / n: with w = 600 and n = 300, point i lies at 2 * i and the last one at
    // 598.
    for (int i = 1; i < n; ++i)
        points.push_back({RoundToPixel(i * (double(w) / n)), y(i)});
    scene.Polyline(std::move(points), CurveColor);
}

void DrawAxes(PlotModel& plot, platform::Bitmap& bitmap, double lower, double upper)
{
    PaintScene(AxesScene(plot, bitmap.Width(), bitmap.Height(), lower, upper), bitmap.Canvas());
}

void DrawCurve(platform::Bitmap& bitmap)
{
    PlotScene scene{bitmap.Width(), bitmap.Height(), {}};
    AddCurveByIndex(scene);
    PaintScene(scene, bitmap.Canvas());
}
