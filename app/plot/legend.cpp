// Drawing the legend and finding its entries.
#include "plot/legend.h"

#include "plot/plot_drawing.h"
#include "plot/plot_model.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Builds one list of names and colours that both the measuring of the box and the drawing use, so
// the two agree on the rows. Entry 0 is the shown curve and entry k + 1 is kept curve k, which
// KeptCurveAt undoes. Without kept curves the list is empty, and that gives an empty box, no
// drawing and no hit.
std::vector<std::pair<QString, uint32_t>> LegendEntries(const PlotModel& plot)
{
    if (plot.KeptCurves.empty())
        return {};
    std::vector<std::pair<QString, uint32_t>> entries = {{plot.ShownCurveName, CurveColor}};
    for (const KeptCurve& kept : plot.KeptCurves)
        entries.push_back(kept.Hidden ? std::pair(kept.Name + " (hidden)", GridColor)
                                      : std::pair(kept.Name, kept.Color));
    return entries;
}

int LineHeight()
{
    return QFontMetrics(QFont()).height() + 1;
}

} // namespace

QRect LegendBox(const PlotModel& plot, int width)
{
    const auto entries = LegendEntries(plot);
    if (entries.empty())
        return {};
    const QFontMetrics metrics{QFont()};
    int widest = 0;
    for (const auto& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.first));
    // The 30 pixels hold the 20-pixel colour sample, a gap of 4 before the name and 6 to the right
    // of the widest name.
    const int left = width - widest - 30;
    return QRect(QPoint(left - 4, 0), QPoint(width - 1, 3 + int(entries.size()) * LineHeight()));
}

void AddLegend(const PlotModel& plot, PlotScene& scene)
{
    const auto entries = LegendEntries(plot);
    if (entries.empty())
        return;
    const QRect box = LegendBox(plot, scene.Width);
    const int left = box.left() + 4, lineHeight = LineHeight();
    scene.Fill(box.left(), 0, scene.Width, box.bottom() + 1, 0x000000);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int y = 2 + int(k) * lineHeight;
        scene.Line(left, y + lineHeight / 2, left + 20, y + lineHeight / 2, entries[k].second);
        scene.Text(left + 24, y, entries[k].first, entries[k].second);
    }
}

int KeptCurveAt(const PlotModel& plot, int width, int x, int y)
{
    if (!LegendBox(plot, width).contains(x, y))
        return -1;
    // Rows start at y = 2, as in AddLegend. With a line height of 16, y = 20 gives 18 / 16 = 1,
    // the first kept curve, answered as 0.
    const int entry = (y - 2) / LineHeight(); // 0 is the shown curve
    return entry >= 1 && entry <= int(plot.KeptCurves.size()) ? entry - 1 : -1;
}
