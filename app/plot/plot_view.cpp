// The plot's view settings and the quantities it can show.
#include "plot/plot_view.h"

#include <cmath>

// Drops the zoom while keeping the other view choices, and converts an impedance from ohms to the
// value a panel plots.
void PlotView::ZoomOut()
{
    FrequencyZoomed = false;
    Ranges[0] = Ranges[1] = {};
}

double QuantityValue(PlotQuantity quantity, std::complex<double> impedance)
{
    constexpr double OhmsPerMOhm = 1e6;
    switch (quantity) {
    case PlotQuantity::Magnitude:
        return std::abs(impedance) / OhmsPerMOhm;
    case PlotQuantity::Decibels:
        // 10 MOhm gives 20 dB and 1 MOhm gives 0; a zero impedance gives minus infinity, which
        // ValueExtent skips.
        return 20 * std::log10(std::abs(impedance) / OhmsPerMOhm);
    case PlotQuantity::Phase:
        return std::arg(impedance) * 180 / std::acos(-1.0);
    case PlotQuantity::Real:
        return impedance.real() / OhmsPerMOhm;
    case PlotQuantity::Imaginary:
        return impedance.imag() / OhmsPerMOhm;
    }
    return 0;
}
