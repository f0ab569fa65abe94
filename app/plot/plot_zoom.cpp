// Zoom arithmetic between bitmap pixels and the plot's ranges.
#include "plot/plot_zoom.h"

#include "plot/plot_drawing.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double FrequencyAt(const PlotModel& plot, int x)
{
    return x / PixelsPerHz + plot.LowestGridFrequency;
}

double ValueAt(const PlotPanel& panel, int y)
{
    return panel.Lower + (panel.Top + panel.Height - y) / panel.PixelsPerUnit;
}

std::size_t PanelIndex(const PlotModel& plot, const PlotPanel* panel)
{
    return std::size_t(panel - plot.Panels.data());
}

// Sets the frequency range, kept within the whole curve; a range that covers it all is no zoom.
void ShowFrequencies(PlotModel& plot, double lower, double upper)
{
    const auto [whole0, whole1] = plot.WholeFrequencyRange();
    const double span = std::min(upper - lower, whole1 - whole0);
    lower = std::clamp(lower, whole0, whole1 - span);
    plot.View.FrequencyZoomed = lower > whole0 || lower + span < whole1;
    plot.View.LowerFrequency = lower;
    plot.View.HigherFrequency = lower + span;
}

bool Scalable(const PlotModel& plot, const PlotPanel* panel)
{
    return !plot.Frequencies.empty() && PixelsPerHz > 0 && panel != nullptr &&
           panel->PixelsPerUnit > 0;
}

} // namespace

bool ZoomToRectangle(PlotModel& plot, int x1, int y1, int x2, int y2)
{
    const PlotPanel* panel = PanelAt(plot, y1);
    if (std::abs(x2 - x1) < 4 || std::abs(y2 - y1) < 4 || !Scalable(plot, panel))
        return false;
    ShowFrequencies(plot, FrequencyAt(plot, std::min(x1, x2)), FrequencyAt(plot, std::max(x1, x2)));
    const int top = std::clamp(std::min(y1, y2), panel->Top, panel->Top + panel->Height);
    const int bottom = std::clamp(std::max(y1, y2), panel->Top, panel->Top + panel->Height);
    plot.View.Ranges[PanelIndex(plot, panel)] = {true, ValueAt(*panel, bottom),
                                                 ValueAt(*panel, top)};
    return true;
}

bool ZoomAbout(PlotModel& plot, int x, int y, double factor)
{
    const PlotPanel* panel = PanelAt(plot, y);
    if (!Scalable(plot, panel) || !(factor > 0))
        return false;
    const double f = FrequencyAt(plot, x), v = ValueAt(*panel, y);
    const auto [lower, upper] = plot.ShownFrequencyRange();
    ShowFrequencies(plot, f - (f - lower) * factor, f + (upper - f) * factor);
    plot.View.Ranges[PanelIndex(plot, panel)] = {true, v - (v - panel->Lower) * factor,
                                                 v + (panel->Upper - v) * factor};
    return true;
}
