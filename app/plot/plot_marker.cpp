// Marker figures over the plot.
#include "plot/plot_marker.h"

#include "plot/format_fixed.h"
#include "plot/plot_drawing.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

int NearestPoint(const PlotModel& plot, double frequency)
{
    const std::vector<double>& frequencies = plot.Frequencies;
    if (frequencies.empty())
        return -1;
    const auto above = std::lower_bound(frequencies.begin(), frequencies.end(), frequency);
    if (above == frequencies.end())
        return int(frequencies.size()) - 1;
    if (above != frequencies.begin() && frequency - *(above - 1) < *above - frequency)
        return int(above - frequencies.begin()) - 1;
    return int(above - frequencies.begin());
}

QString MarkerText(const PlotModel& plot, int point)
{
    const std::complex<double> z = plot.Impedances[std::size_t(point)];
    return FormatFixed(plot.Frequencies[std::size_t(point)], 1) + " Hz  " +
           FormatFixed(QuantityValue(PlotQuantity::Magnitude, z), 3) + " MOhm  " +
           FormatFixed(QuantityValue(PlotQuantity::Phase, z), 1) + " deg";
}

void AddMarker(const PlotModel& plot, PlotScene& scene, int x)
{
    if (PixelsPerHz == 0 || plot.Impedances.empty())
        return;
    const int point = NearestPoint(plot, x / PixelsPerHz + plot.LowestGridFrequency);
    bool first = true;
    for (const PlotPanel& panel : plot.Panels) {
        const platform::Point p = ShownCurvePoint(plot, std::size_t(point), panel, scene.Width);
        scene.Line(p.x - 5, p.y, p.x + 6, p.y, MarkerColor);
        scene.Line(p.x, p.y - 5, p.x, p.y + 6, MarkerColor);
        if (!first)
            continue;
        first = false;
        const QString text = MarkerText(plot, point);
        const QFontMetrics metrics{QFont()};
        const int width = metrics.horizontalAdvance(text), height = metrics.height();
        const int left = std::clamp(p.x + 8, 0, std::max(0, scene.Width - width));
        const int top = std::clamp(p.y - height - 4, 0, std::max(0, scene.Height - 13 - height));
        scene.Text(left, top, text, MarkerColor);
    }
}
