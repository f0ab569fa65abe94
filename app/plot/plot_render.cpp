// Rendering the plot's panels, curves and legend into a scene.
#include "plot/plot_render.h"

#include "plot/label_space.h"
#include "plot/legend.h"
#include "plot/plot_drawing.h"
#include "plot/plot_grid.h"
#include "plot/plot_model.h"
#include "plot/readable_axes.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {

// Turns the curves and the view into a list of figures. RenderPlot either takes the plain picture,
// with points spread by index, or stacks one or two panels, fits each to its values, and adds
// grids, curves, captions and legend in that order. It also records the panels in the plot, and
// ShownCurvePoint and PanelAt work from that record, so they describe the last rendering. Values
// pass through QuantityValue before fitting and drawing, which keeps ranges and curves in the same
// unit.
QString UnitOf(PlotQuantity quantity)
{
    switch (quantity) {
    case PlotQuantity::Decibels:
        return " dB";
    case PlotQuantity::Phase:
        return " deg";
    default:
        return " MOhm";
    }
}

QString CaptionOf(PlotQuantity quantity)
{
    switch (quantity) {
    case PlotQuantity::Decibels:
        return "|Z| in dB re 1 MOhm";
    case PlotQuantity::Phase:
        return "phase of Z in degrees";
    case PlotQuantity::Real:
        return "real (green) and imaginary (dark green) part of Z in MOhm";
    default:
        return "|Z| in MOhm";
    }
}

std::vector<PlotQuantity> PanelQuantities(const PlotView& view)
{
    // Real and imaginary parts win over decibels, and PhaseView::Instead drops either choice. The
    // result holds one or two entries, never none, and a position in it is also the index into
    // View.Ranges.
    PlotQuantity upper =
        view.Scale == MagnitudeScale::Decibels ? PlotQuantity::Decibels : PlotQuantity::Magnitude;
    if (view.RealAndImaginary)
        upper = PlotQuantity::Real;
    switch (view.Phase) {
    case PhaseView::Below:
        return {upper, PlotQuantity::Phase};
    case PhaseView::Instead:
        return {PlotQuantity::Phase};
    default:
        return {upper};
    }
}

// The points of a curve between the frequencies, with one neighbour beyond each end so that
// the line runs to the edges.
std::pair<std::size_t, std::size_t> ShownIndices(const std::vector<double>& frequencies,
                                                 double lower, double upper)
{
    // The frequencies must ascend for the binary searches. With 100, 200, 300, 400 and the range
    // 150 to 250 they find indices 1 and 2, which widen to 0 and 3: the points at 100, 200 and
    // 300, the end being exclusive. An empty curve gives 0 and 0.
    auto first = std::lower_bound(frequencies.begin(), frequencies.end(), lower);
    auto last = std::upper_bound(frequencies.begin(), frequencies.end(), upper);
    if (first != frequencies.begin())
        --first;
    if (last != frequencies.end())
        ++last;
    return {std::size_t(first - frequencies.begin()), std::size_t(last - frequencies.begin())};
}

int PanelY(const PlotPanel& panel, double value)
{
    // Rows count downwards, so the value's height is taken off the bottom edge. With Top 0, Height
    // 200, Lower 0 and 10 pixels per unit, 5 lands on row 150, while 30 would give -100 and is
    // held at -1.
    const int bottom = panel.Top + panel.Height;
    const int y = bottom - RoundToPixel((value - panel.Lower) * panel.PixelsPerUnit);
    // A curve beyond the range runs along the edge: just outside the first panel's top, on the
    // line between panels below.
    return std::clamp(y, panel.Top - 1, bottom);
}

void AddSeries(const PlotModel& plot, PlotScene& scene, const PlotPanel& panel,
               const std::vector<double>& frequencies,
               const std::vector<std::complex<double>>& impedances, PlotQuantity quantity,
               uint32_t color)
{
    // Indices are looked up for each curve anew, since a kept curve has its own frequencies and
    // may have been computed on a different grid.
    const auto [lower, upper] = plot.ShownFrequencyRange();
    const auto [first, last] = ShownIndices(frequencies, lower, upper);
    std::vector<platform::Point> points;
    for (std::size_t i = first; i < last && i < impedances.size(); ++i)
        points.push_back({RoundToPixel(plot.Frequency.X(frequencies[i])),
                          PanelY(panel, QuantityValue(quantity, impedances[i]))});
    // PaintScene reads the first point of every figure, so a curve without points in the range
    // must not become a figure.
    if (!points.empty())
        scene.Polyline(std::move(points), color);
}

void AddCurves(const PlotModel& plot, PlotScene& scene, const PlotPanel& panel)
{
    // A Real panel carries two series per curve, the second one being the imaginary part in its
    // own shade.
    const bool parts = panel.Quantity == PlotQuantity::Real;
    for (const KeptCurve& kept : plot.KeptCurves) {
        if (kept.Hidden)
            continue;
        AddSeries(plot, scene, panel, kept.Frequencies, kept.Impedances, panel.Quantity,
                  kept.Color);
        if (parts)
            AddSeries(plot, scene, panel, kept.Frequencies, kept.Impedances,
                      PlotQuantity::Imaginary, ImaginaryShade(kept.Color));
    }
    // The shown curve comes after the kept ones so that it lies on top of them, its real part
    // above its imaginary part.
    if (parts)
        AddSeries(plot, scene, panel, plot.Frequencies, plot.Impedances, PlotQuantity::Imaginary,
                  ImaginaryColor);
    AddSeries(plot, scene, panel, plot.Frequencies, plot.Impedances, panel.Quantity, CurveColor);
}

// A fitted range grown so that its top `room` pixels stay clear of the curves, for the caption
// and the legend.
std::pair<double, double> WithHeadroom(std::pair<double, double> range, int height, int room)
{
    // Below this limit the range would at least double and flatten the curves, and a height equal
    // to the room would divide by zero.
    if (height <= 2 * room)
        return range;
    // With height 200, room 20 and the range 0 to 90, the top grows by 90 * 20 / 180 = 10 to 100.
    // The old top then sits 180 pixels up, leaving 20 clear.
    return {range.first, range.second + (range.second - range.first) * room / (height - room)};
}

} // namespace

std::pair<double, double> ValueExtent(const PlotModel& plot, PlotQuantity quantity, double lower,
                                      double upper)
{
    // Starting with the bounds crossed lets the first finite value set both, and leaves them
    // crossed when there is none, which FittedRange tests for.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    const auto take = [&](const std::vector<double>& f,
                          const std::vector<std::complex<double>>& z) {
        // The neighbours beyond the ends count too, because the lines drawn towards them are
        // partly visible.
        const auto [first, last] = ShownIndices(f, lower, upper);
        for (std::size_t i = first; i < last && i < z.size(); ++i)
            for (PlotQuantity q : {quantity, PlotQuantity::Imaginary}) {
                const double v = QuantityValue(q, z[i]);
                // A zero impedance is minus infinity in decibels; taken in, it would leave no
                // usable range.
                if (std::isfinite(v))
                    low = std::min(low, v), high = std::max(high, v);
                // Only the Real panel draws the imaginary part as well, so other quantities stop
                // after the first round.
                if (quantity != PlotQuantity::Real)
                    break;
            }
    };
    take(plot.Frequencies, plot.Impedances);
    for (const KeptCurve& kept : plot.KeptCurves)
        if (!kept.Hidden)
            take(kept.Frequencies, kept.Impedances);
    return {low, high};
}

std::pair<double, double> FittedRange(const PlotModel& plot, PlotQuantity quantity, double lower,
                                      double upper)
{
    const auto [low, high] = ValueExtent(plot, quantity, lower, upper);
    // Nothing finite to fit: the empty range is passed on, and WithHeadroom leaves it at zero
    // width.
    if (!(low <= high))
        return {0, 0};
    switch (quantity) {
    case PlotQuantity::Phase: { // a passive impedance keeps within +-90 degrees (to rounding)
        const bool passive = low >= -90.01 && high <= 90.01;
        return passive ? std::pair(-90.0, 90.0) : std::pair(-180.0, 180.0);
    }
    // Whole decibels outwards, so -3.2 to 17.4 becomes -4 to 18. Zero is not forced in, as it only
    // means 1 MOhm here.
    case PlotQuantity::Decibels:
        return {std::floor(low), std::ceil(high)};
    default: // the zero line stays in view
        return {std::min(0.0, low), std::max(0.0, high)};
    }
}

PlotScene RenderPlot(PlotModel& plot, int width, int height)
{
    if (plot.IsDefaultPicture()) {
        PlotScene scene = AxesScene(plot, width, height, MinMagnitude / 1e6, MaxMagnitude / 1e6);
        AddCurveByIndex(scene);
        // One panel spans the full height, so PanelAt returns it for every row. Its bounds are the
        // shared magnitudes brought from ohms to megohms.
        plot.Panels = {{PlotQuantity::Magnitude, 0, height, MinMagnitude / 1e6, MaxMagnitude / 1e6,
                        PixelsPerMOhm, " MOhm"}};
        return scene;
    }
    PlotScene scene{width, height, {}};
    scene.Fill(0, 0, width, height, 0x000000);
    const QFontMetrics metrics{QFont()};
    const int textHeight = metrics.height();
    // The frequency labels take the bottom row; the panels share what lies above it.
    const int panelsHeight = std::max(0, height - textHeight - 1);
    const auto [lower, upper] = plot.ShownFrequencyRange();
    // Space goes by precedence: the legend takes its box unconditionally, the title and the
    // captions only if theirs is still free, and the grids receive what has been claimed so far.
    LabelSpace labels;
    const QRect legend = LegendBox(plot, width);
    labels.Take(legend);
    const QString frequencyTitle = "frequency in Hz";
    const int titleWidth = metrics.horizontalAdvance(frequencyTitle);
    const QRect titleBox(width - titleWidth - 2, panelsHeight + 1, titleWidth, textHeight);
    // Captions and the title give way to the legend in a narrow picture.
    const QRect picture(0, 0, width, height);
    const bool titled = labels.TryTake(titleBox.adjusted(-8, 0, 0, 0), picture); // with a gap

    const std::vector<PlotQuantity> quantities = PanelQuantities(plot.View);
    const int count = int(quantities.size());
    plot.Panels.clear();
    std::vector<std::pair<QRect, QString>> captions;
    for (int k = 0; k < count; ++k) {
        PlotPanel panel{quantities[std::size_t(k)],        k * panelsHeight / count, 0, 0, 0, 0,
                        UnitOf(quantities[std::size_t(k)])};
        // Measuring up to the next panel's top leaves no gap from integer division: 201 rows for
        // two panels give heights 100 and 101.
        panel.Height = (k + 1) * panelsHeight / count - panel.Top;
        const QString caption = CaptionOf(panel.Quantity);
        const int captionWidth = metrics.horizontalAdvance(caption);
        const QRect captionBox((width - captionWidth) / 2, panel.Top + 1, captionWidth, textHeight);
        if (labels.TryTake(captionBox, picture))
            captions.push_back({captionBox, caption});
        const ValueRange& zoomed = plot.View.Ranges[k];
        // A zoomed range is used exactly as chosen, without headroom.
        if (zoomed.Set) {
            std::tie(panel.Lower, panel.Upper) = std::pair(zoomed.Lower, zoomed.Upper);
        } else {
            const auto fitted = FittedRange(plot, panel.Quantity, lower, upper);
            // Only the top panel has to clear the legend. Its Top is 0, so the legend's bottom row
            // serves as a height within it: with text 15 high and a legend down to row 50, the
            // room is 53 there and 19 in the panel below.
            const int room = std::max(textHeight + 1, k == 0 ? legend.bottom() : 0) + 3;
            // Phase keeps its fixed limits of 90 or 180 degrees; headroom would shift them to odd
            // values.
            std::tie(panel.Lower, panel.Upper) = panel.Quantity == PlotQuantity::Phase
                                                     ? fitted
                                                     : WithHeadroom(fitted, panel.Height, room);
        }
        plot.Panels.push_back(panel);
    }
    AddReadableFrequencyGrid(plot, scene, labels, panelsHeight, lower, upper);
    if (titled)
        scene.Text(titleBox.left(), titleBox.top(), frequencyTitle, GridColor);
    for (PlotPanel& panel : plot.Panels) {
        // The scale must be stored before AddCurves, since PanelY multiplies by it. Grid lines
        // added first also end up beneath the curves.
        panel.PixelsPerUnit = AddReadableValueGrid(scene, labels, panel);
        if (panel.Top > 0)
            scene.Line(0, panel.Top, width, panel.Top, GridColor);
        AddCurves(plot, scene, panel);
    }
    // Captions follow the curves because a text's opaque ground covers whatever was drawn earlier.
    for (const auto& [box, caption] : captions)
        scene.Text(box.left(), box.top(), caption, GridColor);
    PixelsPerMOhm = plot.Panels.front().PixelsPerUnit;
    AddLegend(plot, scene);
    return scene;
}

platform::Point ShownCurvePoint(const PlotModel& plot, std::size_t i, const PlotPanel& panel,
                                int width)
{
    // The plain picture places points by index: 400 points in a width of 800 lie 2 pixels apart,
    // so point 10 is at 20. A curve without any span gets scale 0 and lies on the bottom edge. The
    // caller keeps i within the curve.
    if (plot.IsDefaultPicture()) {
        const double range = MaxMagnitude - MinMagnitude;
        const double scale = range != 0 ? panel.Height / range : 0;
        return {RoundToPixel(i * (double(width) / double(Magnitudes.size()))),
                panel.Height - RoundToPixel((Magnitudes[i] - MinMagnitude) * scale)};
    }
    return {RoundToPixel(plot.Frequency.X(plot.Frequencies[i])),
            PanelY(panel, QuantityValue(panel.Quantity, plot.Impedances[i]))};
}

// Works because panels are stored top to bottom: the first one ending below y is the answer, also
// for rows above the picture. The pointer leads into plot.Panels and does not outlive the next
// RenderPlot, which refills that list.
const PlotPanel* PanelAt(const PlotModel& plot, int y)
{
    for (const PlotPanel& panel : plot.Panels)
        if (y < panel.Top + panel.Height)
            return &panel;
    return plot.Panels.empty() ? nullptr : &plot.Panels.back();
}
