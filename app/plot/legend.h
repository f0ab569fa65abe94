// The legend of the plot's curves at its top right: the shown curve and each kept one by name
// in its colour, hidden ones greyed. Clicking a kept curve's entry offers to hide, rename or
// remove it.
#pragma once

#include "plot/plot_scene.h"

#include <QRect>

class PlotModel;

// Where the legend lies in a picture of the width; empty without kept curves.
QRect LegendBox(const PlotModel& plot, int width);
void AddLegend(const PlotModel& plot, PlotScene& scene);
// The kept curve whose legend entry holds the pixel, as an index into the kept curves; -1 for
// none (the shown curve's entry included).
int KeptCurveAt(const PlotModel& plot, int width, int x, int y);
