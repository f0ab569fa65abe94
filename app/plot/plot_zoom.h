// Zooming the plot: into a dragged rectangle, about the pointer with the wheel, and back out.
// Pixels are read through the scales of the last rendered picture.
#pragma once

class PlotModel;

// Shows the frequencies and values between the two corners (bitmap pixels); the values are
// those of the panel the drag started in. A drag of fewer than 4 pixels either way changes
// nothing and answers false.
bool ZoomToRectangle(PlotModel& plot, int x1, int y1, int x2, int y2);

// Shows factor times the frequency span and the span of the pointer's panel (factor < 1 zooms
// in), keeping the point under the pointer where it is. Never beyond the whole curve's
// frequencies; false before any curve.
bool ZoomAbout(PlotModel& plot, int x, int y, double factor);
