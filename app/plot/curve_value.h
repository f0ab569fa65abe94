// The shown curve read between its computed points.
#pragma once

#include "plot/plot_view.h"

class PlotModel;

// The quantity of the shown curve at the frequency (Hz), interpolated linearly between the two
// computed points around it; not-a-number outside the curve or without one.
double CurveValueAt(const PlotModel& plot, PlotQuantity quantity, double frequency);
