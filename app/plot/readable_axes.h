// The axes of every view but the plain picture: grids of 1, 2 or 5 × 10^n steps chosen from the
// pixels available, labels that never cover each other, the captions or the legend.
#pragma once

#include "plot/plot_panel.h"
#include "plot/plot_scene.h"

class LabelSpace;
class PlotModel;

// Vertical lines from the top down to linesBottom, each labelled below it, centred, where the
// label fits, on a log axis when the view asks for it and the lower limit is above 0; sets
// PixelsPerHz (0 on a log axis) and the plot's frequency scale.
void AddReadableFrequencyGrid(PlotModel& plot, PlotScene& scene, LabelSpace& labels,
                              int linesBottom, double lower, double upper);
// Horizontal lines across the panel, each labelled at the left just above it, or below it where
// that does not fit within the panel; answers the panel's pixels per unit.
double AddReadableValueGrid(PlotScene& scene, LabelSpace& labels, const PlotPanel& panel);
