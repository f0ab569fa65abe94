// Drawing the impedance plot: the frequency and megohm grids and the magnitude curve, with the
// scales the mouse read-out divides by.
#pragma once

#include "plot/plot_grid.h"
#include "plot/plot_scene.h"

#include <QString>
#include <complex>
#include <utility>
#include <vector>

namespace platform {
class Bitmap;
}

constexpr unsigned GridColor = 0x919191;
constexpr unsigned CurveColor = 0x00FF80;

// The shown curve, one entry per point in the library's order: the frequencies in hertz it
// was computed at, its complex input impedance and its magnitudes, in ohms.
extern std::vector<double> Frequencies;
extern std::vector<std::complex<double>> Impedances;
extern std::vector<double> Magnitudes;
// Magnitude range of the plot, in ohms.
extern double MinMagnitude, MaxMagnitude;
// Scales of the current grid; 0 when the span could not be scaled.
extern double PixelsPerHz, PixelsPerMOhm;
// The frequency at the grid's left edge, in hertz.
extern double LowestGridFrequency;

// The frequency range of the whole shown curve (the simulator's before any curve, since the
// range may change while a curve is computed).
std::pair<double, double> WholeFrequencyRange();

// The black ground and the frequency grid of the range, lines down to 13 pixels above the
// bottom and labels below them; sets PixelsPerHz and LowestGridFrequency. Labels have the given
// decimals, or as many as the step needs with AutoDecimals.
constexpr int AutoDecimals = -1;
void AddFrequencyGrid(PlotScene& scene, double lower, double upper, int decimals);
// Horizontal lines and labels of a value axis from lower to upper over the rows top to
// top + height; answers the axis.
GridAxis AddValueGrid(PlotScene& scene, int top, int height, double lower, double upper,
                      const QString& unit, int decimals);

// Both grids of the whole curve: frequencies over its range, magnitudes from lower to upper
// megohms.
PlotScene AxesScene(int width, int height, double lower, double upper);
// Magnitudes from MinMagnitude to MaxMagnitude, the points spread evenly by index.
void AddCurveByIndex(PlotScene& scene);

// Clears the bitmap and draws AxesScene.
void DrawAxes(platform::Bitmap& bitmap, double lower, double upper);
// Draws the curve of AddCurveByIndex.
void DrawCurve(platform::Bitmap& bitmap);
