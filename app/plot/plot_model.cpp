// The plot window's state and the ranges it shows.
#include "plot/plot_model.h"

#include "common/simulation_context.h"

// Picks the frequency span to show, a zoom before the shown curve's first and last entries before
// the cached limits, and tells whether the plain picture applies.
std::pair<double, double> PlotModel::WholeFrequencyRange() const
{
    if (!Frequencies.empty())
        return {Frequencies.front(), Frequencies.back()};
    ReadFrequencyRange();
    return {CachedLowerLimit, CachedHigherLimit};
}

std::pair<double, double> PlotModel::ShownFrequencyRange() const
{
    if (View.FrequencyZoomed)
        return {View.LowerFrequency, View.HigherFrequency};
    return WholeFrequencyRange();
}

bool PlotModel::IsDefaultPicture() const
{
    // Ranges[1] needs no test: it belongs to the lower panel, which exists only with
    // PhaseView::Below.
    return !View.FrequencyZoomed && !View.Ranges[0].Set && !View.LogarithmicFrequency &&
           View.Scale == MagnitudeScale::Linear && View.Phase == PhaseView::Hidden &&
           !View.RealAndImaginary && KeptCurves.empty();
}
