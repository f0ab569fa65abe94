// Reading the shown curve at any frequency.
#include "plot/curve_value.h"

#include "plot/plot_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Finds the computed points around the frequency by binary search, which needs Frequencies
// ascending, and blends their quantities.
double CurveValueAt(const PlotModel& plot, PlotQuantity quantity, double frequency)
{
    const std::vector<double>& f = plot.Frequencies;
    // The negated test also catches a frequency that is not a number.
    if (f.empty() || !(frequency >= f.front() && frequency <= f.back()))
        return std::numeric_limits<double>::quiet_NaN();
    // At least 1, so the first frequency still has a point below.
    const std::size_t above = std::max<std::size_t>(
        1, std::size_t(std::lower_bound(f.begin(), f.end(), frequency) - f.begin()));
    if (above >= f.size()) // a curve of one point
        return QuantityValue(quantity, plot.Impedances.back());
    const double a = QuantityValue(quantity, plot.Impedances[above - 1]);
    const double b = QuantityValue(quantity, plot.Impedances[above]);
    const double t = (frequency - f[above - 1]) / (f[above] - f[above - 1]);
    return a + (b - a) * t;
}
