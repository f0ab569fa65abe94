// Drawing the impedance plot: the frequency and megohm grids and the magnitude curve, with the
// scales the mouse read-out divides by.
#pragma once

#include <vector>

namespace platform {
class Bitmap;
}

constexpr unsigned GridColor = 0x919191;
constexpr unsigned CurveColor = 0x00FF80;

// Impedance magnitudes in ohms, one per curve point in the library's order.
extern std::vector<double> Magnitudes;
// Magnitude range of the plot, in ohms.
extern double MinMagnitude, MaxMagnitude;
// Scales of the current grid; 0 when the span could not be scaled.
extern double PixelsPerHz, PixelsPerMOhm;

// Clears the bitmap and draws both grids: frequencies over the simulator's range, magnitudes
// from lower to upper megohms.
void DrawAxes(platform::Bitmap& bitmap, double lower, double upper);
// Draws Magnitudes from MinMagnitude to MaxMagnitude, the points spread evenly by index.
void DrawCurve(platform::Bitmap& bitmap);
