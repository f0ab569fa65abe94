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
// Where the marker stands for the pointer's column: the point nearest to its frequency, or with
// the view's snapping the computed point nearest to the nearest peak; with the text of its
// values (a peak's interpolated frequency, height and phase).
struct MarkerSpot
{
    int Point;
    QString Text;
};
MarkerSpot MarkerAt(const PlotModel& plot, int x);
// A cross on the curve in every panel at the point nearest to the frequency of column x, and
// its text beside the first one.
void AddMarker(const PlotModel& plot, PlotScene& scene, int x);
