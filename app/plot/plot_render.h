// The whole plot for the current view: the specified picture (whole magnitude curve, linear
// axes) until the user chooses otherwise; zoomed ranges, dB, phase, real and imaginary parts
// and kept curves with their legend when chosen.
#pragma once

#include "plot/plot_scene.h"
#include "plot/plot_view.h"

#include <QString>
#include <utility>
#include <vector>

// One value axis of the plot, stacked top to bottom.
struct PlotPanel
{
    PlotQuantity Quantity; // Real stands for the real and imaginary parts together
    int Top = 0, Height = 0;
    double Lower = 0, Upper = 0;
    double PixelsPerUnit = 0; // 0 when the range cannot be scaled
    QString Unit;             // label suffix: " MOhm", " dB", " deg"
};

// The panels of the last rendered picture.
extern std::vector<PlotPanel> PlotPanels;
// Name of the shown curve in the legend: the block it was computed for.
extern QString ShownCurveName;
constexpr unsigned ImaginaryColor = 0x008000; // the shown curve's imaginary part: dark green

// Whether the view shows the specified picture: the whole curve, magnitudes on linear axes,
// nothing kept.
bool IsDefaultPicture();
// The frequencies the plot shows, Hz.
std::pair<double, double> ShownFrequencyRange();
// The value range a panel showing the quantity fits to the curves between the frequencies.
std::pair<double, double> FittedRange(PlotQuantity quantity, double lower, double upper);

PlotScene RenderPlot(int width, int height);

// Where the shown curve's point i is drawn in the panel, in bitmap pixels.
platform::Point ShownCurvePoint(std::size_t i, const PlotPanel& panel, int width);
// The panel holding row y (the last one below them all).
const PlotPanel* PanelAt(int y);
