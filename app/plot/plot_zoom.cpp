// Zoom arithmetic between bitmap pixels and the plot's ranges.
#include "plot/plot_zoom.h"

#include "plot/plot_drawing.h"
#include "plot/plot_render.h"
#include "plot/plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double FrequencyAt(int x)
{
    return x / PixelsPerHz + LowestGridFrequency;
}

double ValueAt(const PlotPanel& panel, int y)
{
    return panel.Lower + (panel.Top + panel.Height - y) / panel.PixelsPerUnit;
}

std::size_t PanelIndex(const PlotPanel* panel)
{
    return std::size_t(panel - PlotPanels.data());
}

// Sets the frequency range, kept within the whole curve; a range that covers it all is no zoom.
void ShowFrequencies(double lower, double upper)
{
    const auto [whole0, whole1] = WholeFrequencyRange();
    const double span = std::min(upper - lower, whole1 - whole0);
    lower = std::clamp(lower, whole0, whole1 - span);
    PlotView.FrequencyZoomed = lower > whole0 || lower + span < whole1;
    PlotView.LowerFrequency = lower;
    PlotView.HigherFrequency = lower + span;
}

bool Scalable(const PlotPanel* panel)
{
    return !Frequencies.empty() && PixelsPerHz > 0 && panel != nullptr && panel->PixelsPerUnit > 0;
}

} // namespace

bool ZoomToRectangle(int x1, int y1, int x2, int y2)
{
    const PlotPanel* panel = PanelAt(y1);
    if (std::abs(x2 - x1) < 4 || std::abs(y2 - y1) < 4 || !Scalable(panel))
        return false;
    ShowFrequencies(FrequencyAt(std::min(x1, x2)), FrequencyAt(std::max(x1, x2)));
    const int top = std::clamp(std::min(y1, y2), panel->Top, panel->Top + panel->Height);
    const int bottom = std::clamp(std::max(y1, y2), panel->Top, panel->Top + panel->Height);
    PlotView.Ranges[PanelIndex(panel)] = {true, ValueAt(*panel, bottom), ValueAt(*panel, top)};
    return true;
}

bool ZoomAbout(int x, int y, double factor)
{
    const PlotPanel* panel = PanelAt(y);
    if (!Scalable(panel) || !(factor > 0))
        return false;
    const double f = FrequencyAt(x), v = ValueAt(*panel, y);
    const auto [lower, upper] = ShownFrequencyRange();
    ShowFrequencies(f - (f - lower) * factor, f + (upper - f) * factor);
    PlotView.Ranges[PanelIndex(panel)] = {true, v - (v - panel->Lower) * factor,
                                          v + (panel->Upper - v) * factor};
    return true;
}
