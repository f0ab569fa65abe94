// The plot window's state beside the magnitudes it shares: the shown curve in full, the curves
// kept beside it, how they are shown, and what the last rendered picture put where.
#pragma once

#include "plot/frequency_scale.h"
#include "plot/kept_curves.h"
#include "plot/plot_panel.h"
#include "plot/plot_view.h"

#include <QString>
#include <complex>
#include <utility>
#include <vector>

class PlotModel
{
public:
    // The shown curve, one entry per point in the library's order: the frequencies in hertz it
    // was computed at and its complex input impedance in acoustic ohms.
    std::vector<double> Frequencies;
    std::vector<std::complex<double>> Impedances;
    // Name of the shown curve in the legend: the block it was computed for.
    QString ShownCurveName;
    std::vector<KeptCurve> KeptCurves;
    PlotView View;
    // The views before each zoom and pan, the latest last.
    std::vector<PlotView> ZoomHistory;

    // Written by every rendering: the panels of the picture and where its frequencies lie.
    // Mouse read-out, zoom and marker read pixels through them.
    std::vector<PlotPanel> Panels;
    FrequencyScale Frequency;

    // The frequency range of the whole shown curve (the simulator's before any curve, since the
    // range may change while a curve is computed).
    std::pair<double, double> WholeFrequencyRange() const;
    // The frequencies the plot shows, Hz: the zoomed range, or the whole curve's.
    std::pair<double, double> ShownFrequencyRange() const;
    // Whether the plain picture is shown: the whole curve, magnitudes on linear axes, nothing
    // kept, the points spread evenly by index; the other views place them at their frequencies.
    bool IsDefaultPicture() const;
};
