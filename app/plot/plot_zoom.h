// Zooming and panning the plot: into a dragged rectangle, about the pointer with the wheel, by
// a drag or the arrow keys, to typed limits, back a step and back out. Pixels are read through
// the scales of the last rendered picture.
#pragma once

#include <optional>
#include <utility>

class PlotModel;

// Shows the frequencies and values between the two corners (bitmap pixels); the values are
// those of the panel the drag started in. A drag of fewer than 4 pixels either way changes
// nothing and answers false.
bool ZoomToRectangle(PlotModel& plot, int x1, int y1, int x2, int y2);

// Shows factor times the frequency span (factor < 1 zooms in) and, with values, the span of the
// pointer's panel, keeping the point under the pointer where it is. Never beyond the whole
// curve's frequencies, and never a value range that no curve crosses: such a range is moved
// onto the curve at the pointer's frequency. False before any curve.
bool ZoomAbout(PlotModel& plot, int x, int y, double factor, bool values);

// Moves what is shown by the pixels: right and down move the picture with the pointer. The
// values move in the panel of row y. False before any curve.
bool Pan(PlotModel& plot, int dx, int dy, int y);

// Shows the frequencies and, when given, the values of the upper panel; without values it fits
// them to the curves. The frequencies are kept within the whole curve.
void ShowLimits(PlotModel& plot, std::pair<double, double> frequencies,
                std::optional<std::pair<double, double>> values);

// Keeps the view so that StepBack can return to it; every zoom and pan above does.
void RememberView(PlotModel& plot);
// The zoom before the last one; false when there is none.
bool StepBack(PlotModel& plot);
