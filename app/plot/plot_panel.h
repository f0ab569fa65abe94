// One value axis of the plot: what it shows, where it lies in the picture and its scale.
#pragma once

#include "plot/plot_view.h"

#include <QString>

// Panels are stacked top to bottom.
struct PlotPanel
{
    PlotQuantity Quantity; // Real stands for the real and imaginary parts together
    int Top = 0, Height = 0;
    double Lower = 0, Upper = 0;
    double PixelsPerUnit = 0; // 0 when the range cannot be scaled
    QString Unit;             // label suffix: " MOhm", " dB", " deg"
};
