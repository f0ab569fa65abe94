// Drawing the impedance plot: the frequency and megohm grids and the magnitude curve, with the
// scales the mouse read-out divides by.
#pragma once

#include "plot/plot_grid.h"
#include "plot/plot_scene.h"

#include <QString>
#include <vector>

class PlotModel;

namespace platform {
class Bitmap;
}

constexpr unsigned GridColor = 0x919191;
constexpr unsigned CurveColor = 0x00FF80;

// The magnitudes of the shown curve in ohms, one per point in the library's order.
extern std::vector<double> Magnitudes;
// Magnitude range of the plot, in ohms.
extern double MinMagnitude, MaxMagnitude;
// Scales of the current grid; 0 when the span could not be scaled.
extern double PixelsPerHz, PixelsPerMOhm;

// The black ground and the frequency grid of the range, lines down to 13 pixels above the
// bottom and labels below them; sets PixelsPerHz and the plot's frequency scale.
void AddFrequencyGrid(PlotModel& plot, PlotScene& scene, double lower, double upper);
// The megohm lines and labels from lower to upper over the whole height; answers the axis.
GridAxis AddMagnitudeGrid(PlotScene& scene, double lower, double upper);

// Both grids of the whole curve: frequencies over its range, magnitudes from lower to upper
// megohms.
PlotScene AxesScene(PlotModel& plot, int width, int height, double lower, double upper);
// Magnitudes from MinMagnitude to MaxMagnitude, the points spread evenly by index.
void AddCurveByIndex(PlotScene& scene);

// Clears the bitmap and draws AxesScene.
void DrawAxes(PlotModel& plot, platform::Bitmap& bitmap, double lower, double upper);
// Draws the curve of AddCurveByIndex.
void DrawCurve(platform::Bitmap& bitmap);
