// Marker figures over the plot.
#include "plot/plot_marker.h"

#include "plot/curve_value.h"
#include "plot/format_fixed.h"
#include "plot/plot_drawing.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <formats/resonances.h>

// Turns the pointer's column into a frequency, the frequency into a point of the curve or a nearby
// peak, and that into a cross in each panel with one text. NearestPoint uses a binary search and
// so needs ascending frequencies; halfway between two points it takes the upper one. Its -1 for an
// empty curve is no usable index, which is why AddMarker turns back before calling MarkerAt.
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

namespace {
// Takes megohms, so a peak's height in ohms is divided by 1e6 before it comes here.
QString ValuesText(double frequency, double megohms, double degrees)
{
    return FormatFixed(frequency, 1) + " Hz  " + FormatFixed(megohms, 3) + " MOhm  " +
           FormatFixed(degrees, 1) + " deg";
}
} // namespace

QString MarkerText(const PlotModel& plot, int point)
{
    const std::complex<double> z = plot.Impedances[std::size_t(point)];
    return ValuesText(plot.Frequencies[std::size_t(point)],
                      QuantityValue(PlotQuantity::Magnitude, z),
                      QuantityValue(PlotQuantity::Phase, z));
}

MarkerSpot MarkerAt(const PlotModel& plot, int x)
{
    const double frequency = plot.Frequency.FrequencyAt(x);
    if (plot.View.SnapMarkerToPeak) {
        const std::vector<format::Resonance> peaks =
            format::FindResonances(plot.Frequencies, plot.Impedances);
        const auto nearest =
            std::min_element(peaks.begin(), peaks.end(),
                             [&](const format::Resonance& a, const format::Resonance& b) {
                                 // Distance is measured in columns and not in hertz, so the peak
                                 // chosen is the nearest on the screen whatever the frequency
                                 // scale.
                                 return std::abs(plot.Frequency.X(a.Frequency) - x) <
                                        std::abs(plot.Frequency.X(b.Frequency) - x);
                             });
        // Without peaks min_element answers the end, and the marker falls back to the nearest
        // computed point.
        if (nearest != peaks.end())
            return {NearestPoint(plot, nearest->Frequency),
                    ValuesText(nearest->Frequency, nearest->Magnitude / 1e6,
                               CurveValueAt(plot, PlotQuantity::Phase, nearest->Frequency))};
    }
    const int point = NearestPoint(plot, frequency);
    return {point, MarkerText(plot, point)};
}

void AddMarker(const PlotModel& plot, PlotScene& scene, int x)
{
    if (plot.Frequency.PixelsPerUnit == 0 || plot.Impedances.empty())
        return;
    const MarkerSpot spot = MarkerAt(plot, x);
    const int point = spot.Point;
    bool first = true;
    for (const PlotPanel& panel : plot.Panels) {
        const platform::Point p = ShownCurvePoint(plot, std::size_t(point), panel, scene.Width);
        scene.Line(p.x - 5, p.y, p.x + 6, p.y, MarkerColor);
        scene.Line(p.x, p.y - 5, p.x, p.y + 6, MarkerColor);
        if (!first)
            continue;
        // The values are the same for every panel, so only the first one gets the text.
        first = false;
        const QString& text = spot.Text;
        const QFontMetrics metrics{QFont()};
        const int width = metrics.horizontalAdvance(text), height = metrics.height();
        // The inner max keeps the upper limit from falling below 0 when the text is wider than the
        // scene, which std::clamp does not allow. With a scene of 600 and a text of 200, p.x = 500
        // asks for 508 and gets 400.
        const int left = std::clamp(p.x + 8, 0, std::max(0, scene.Width - width));
        const int top = std::clamp(p.y - height - 4, 0, std::max(0, scene.Height - 13 - height));
        scene.Text(left, top, text, MarkerColor);
    }
}
