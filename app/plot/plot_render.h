// The whole plot for the current view: the plain picture (whole magnitude curve, linear axes)
// until the user chooses otherwise; zoomed ranges, dB, phase, real and imaginary parts and kept
// curves with their legend when chosen.
#pragma once

#include "plot/plot_panel.h"
#include "plot/plot_scene.h"

#include <cstddef>
#include <utility>

class PlotModel;

constexpr unsigned ImaginaryColor = 0x008000; // the shown curve's imaginary part: dark green

// The lowest and highest value of the quantity on the shown curves between the frequencies;
// lowest above highest when none lies there.
std::pair<double, double> ValueExtent(const PlotModel& plot, PlotQuantity quantity, double lower,
                                      double upper);
// The value range a panel showing the quantity fits to the curves between the frequencies.
std::pair<double, double> FittedRange(const PlotModel& plot, PlotQuantity quantity, double lower,
                                      double upper);

// The picture of the plot's curves in its view; records its panels and grid in the plot.
PlotScene RenderPlot(PlotModel& plot, int width, int height);

// Where the shown curve's point i is drawn in the panel, in bitmap pixels.
platform::Point ShownCurvePoint(const PlotModel& plot, std::size_t i, const PlotPanel& panel,
                                int width);
// The panel of the last picture holding row y (the last one below them all).
const PlotPanel* PanelAt(const PlotModel& plot, int y);
