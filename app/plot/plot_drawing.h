// Drawing the impedance plot: the frequency and megohm grids and the magnitude curve, with the
// scales the mouse read-out divides by.
#pragma once

#include <vector>

namespace platform {
class Bitmap;
}

constexpr unsigned GridColor = 0x919191;
constexpr unsigned CurveColor = 0x00FF80;

// The shown curve, one entry per point in the library's order: the frequencies in hertz it
// was computed at, and its impedance magnitudes in ohms.
extern std::vector<double> Frequencies;
extern std::vector<double> Magnitudes;
// Magnitude range of the plot, in ohms.
extern double MinMagnitude, MaxMagnitude;
// Scales of the current grid; 0 when the span could not be scaled.
extern double PixelsPerHz, PixelsPerMOhm;
// The frequency at the grid's left edge, in hertz.
extern double LowestGridFrequency;

// Clears the bitmap and draws both grids: frequencies over the shown curve's own range (the
// simulator's before any curve, since the range may change while a curve is computed),
// magnitudes from lower to upper megohms.
void DrawAxes(platform::Bitmap& bitmap, double lower, double upper);
// Draws Magnitudes from MinMagnitude to MaxMagnitude, the points spread evenly by index.
void DrawCurve(platform::Bitmap& bitmap);
