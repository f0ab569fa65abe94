// Zoom and pan arithmetic between bitmap pixels and the plot's ranges.
#include "plot/plot_zoom.h"

#include "plot/curve_value.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Steps back further than anyone would: the oldest are dropped.
constexpr std::size_t HistoryLength = 100;

// Rows count downwards, so the distance is taken from the panel's bottom edge, where the value is
// Lower. With Top 10, Height 200, Lower 0 and 2 pixels per unit, row 110 gives (210 - 110) / 2 =
// 50. It divides by PixelsPerUnit, so callers check Scalable first.
double ValueAt(const PlotPanel& panel, int y)
{
    return panel.Lower + (panel.Top + panel.Height - y) / panel.PixelsPerUnit;
}

// Pointer subtraction, so panel must point into plot.Panels itself, not at a copy.
std::size_t PanelIndex(const PlotModel& plot, const PlotPanel* panel)
{
    return std::size_t(panel - plot.Panels.data());
}

// Sets the frequency range, kept within the whole curve; a range that covers it all is no zoom.
void ShowFrequencies(PlotModel& plot, double lower, double upper)
{
    const auto [whole0, whole1] = plot.WholeFrequencyRange();
    // The span is limited first, so that the clamp below slides the range instead of cutting it:
    // 800 to 1300 on a curve of 100 to 1000 becomes 500 to 1000.
    const double span = std::min(upper - lower, whole1 - whole0);
    lower = std::clamp(lower, whole0, whole1 - span);
    plot.View.FrequencyZoomed = lower > whole0 || lower + span < whole1;
    plot.View.LowerFrequency = lower;
    plot.View.HigherFrequency = lower + span;
}

bool Scalable(const PlotModel& plot, const PlotPanel* panel)
{
    return !plot.Frequencies.empty() && plot.Frequency.PixelsPerUnit > 0 && panel != nullptr &&
           panel->PixelsPerUnit > 0;
}

} // namespace

// Pushes a copy of the current view, so it has to run before the view is changed.
void RememberView(PlotModel& plot)
{
    plot.ZoomHistory.push_back(plot.View);
    if (plot.ZoomHistory.size() > HistoryLength)
        plot.ZoomHistory.erase(plot.ZoomHistory.begin());
}

bool StepBack(PlotModel& plot)
{
    if (plot.ZoomHistory.empty())
        return false;
    // A reference into the history, so the entry is popped after the last copy from it.
    const PlotView& before = plot.ZoomHistory.back();
    // Only the ranges step back: scales and views stay as chosen since.
    plot.View.FrequencyZoomed = before.FrequencyZoomed;
    plot.View.LowerFrequency = before.LowerFrequency;
    plot.View.HigherFrequency = before.HigherFrequency;
    std::copy(std::begin(before.Ranges), std::end(before.Ranges), std::begin(plot.View.Ranges));
    plot.ZoomHistory.pop_back();
    return true;
}

bool ZoomToRectangle(PlotModel& plot, int x1, int y1, int x2, int y2)
{
    const PlotPanel* panel = PanelAt(plot, y1);
    if (std::abs(x2 - x1) < 4 || std::abs(y2 - y1) < 4 || !Scalable(plot, panel))
        return false;
    // Comes after the checks, so that a refused drag leaves no step to go back to.
    RememberView(plot);
    const FrequencyScale& scale = plot.Frequency;
    ShowFrequencies(plot, scale.FrequencyAt(std::min(x1, x2)), scale.FrequencyAt(std::max(x1, x2)));
    // A drag that ends outside its starting panel is cut at that panel's edge.
    const int top = std::clamp(std::min(y1, y2), panel->Top, panel->Top + panel->Height);
    const int bottom = std::clamp(std::max(y1, y2), panel->Top, panel->Top + panel->Height);
    plot.View.Ranges[PanelIndex(plot, panel)] = {true, ValueAt(*panel, bottom),
                                                 ValueAt(*panel, top)};
    return true;
}

bool ZoomAbout(PlotModel& plot, int x, int y, double factor, bool values)
{
    const PlotPanel* panel = PanelAt(plot, y);
    if (!Scalable(plot, panel) || !(factor > 0))
        return false;
    RememberView(plot);
    const FrequencyScale& scale = plot.Frequency;
    const double f = scale.FrequencyAt(x);
    // Scales the pixel distances to both edges and reads the frequencies there, which suits a log
    // axis too. At x = 200 of 800 with factor 0.5 the new edges are the old pixels 100 and 500, so
    // the pointer's frequency stays a quarter of the way across.
    ShowFrequencies(plot, scale.FrequencyAt(x - x * factor),
                    scale.FrequencyAt(x + (scale.Width - x) * factor));
    if (!values)
        return true;
    const double v = ValueAt(*panel, y);
    double lower = v - (v - panel->Lower) * factor, upper = v + (panel->Upper - v) * factor;
    const auto [low, high] = ValueExtent(plot, panel->Quantity, plot.ShownFrequencyRange().first,
                                         plot.ShownFrequencyRange().second);
    // Acts when the new range misses the curves: with values from 10 to 20, a range of 30 to 50
    // and 12 on the curve, the shift is 12 - 40 = -28 and 2 to 22 is shown, the span unchanged.
    if (low <= high && !(lower < high && upper > low)) {
        const double onCurve = CurveValueAt(plot, panel->Quantity, f);
        const double middle = std::isfinite(onCurve) ? onCurve : (low + high) / 2;
        const double shift = middle - (lower + upper) / 2;
        lower += shift, upper += shift;
    }
    plot.View.Ranges[PanelIndex(plot, panel)] = {true, lower, upper};
    return true;
}

bool Pan(PlotModel& plot, int dx, int dy, int y)
{
    const PlotPanel* panel = PanelAt(plot, y);
    if (!Scalable(plot, panel))
        return false;
    const FrequencyScale& scale = plot.Frequency;
    // Dragging 50 pixels to the right puts the frequency of the old pixel -50 at the left edge.
    // Likewise a positive dy raises both value limits, which moves the curve down.
    ShowFrequencies(plot, scale.FrequencyAt(-dx), scale.FrequencyAt(scale.Width - dx));
    const double shift = dy / panel->PixelsPerUnit;
    plot.View.Ranges[PanelIndex(plot, panel)] = {true, panel->Lower + shift, panel->Upper + shift};
    return true;
}

void ShowLimits(PlotModel& plot, std::pair<double, double> frequencies,
                std::optional<std::pair<double, double>> values)
{
    RememberView(plot);
    ShowFrequencies(plot, frequencies.first, frequencies.second);
    plot.View.Ranges[0] = values ? ValueRange{true, values->first, values->second} : ValueRange{};
}
