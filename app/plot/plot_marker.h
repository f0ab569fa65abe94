// The marker on the shown curve at the pointer's frequency, with the curve's value there.
#pragma once

#include "plot/plot_scene.h"

#include <QString>

class PlotModel;

constexpr unsigned MarkerColor = 0xFFFFFF;

// The index of the shown curve's point nearest to the frequency; -1 without a curve.
int NearestPoint(const PlotModel& plot, double frequency);
// "412 Hz  12.345 MOhm  -3.2 deg": the point's frequency, |Z| and phase.
QString MarkerText(const PlotModel& plot, int point);
// A cross on the curve in every panel at the point nearest to the frequency of column x, and
// MarkerText beside the first one.
void AddMarker(const PlotModel& plot, PlotScene& scene, int x);
