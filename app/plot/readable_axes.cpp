// Grids of 1-2-5 steps sized to the picture, their labels placed where they fit.
#include "plot/readable_axes.h"

#include "plot/format_fixed.h"
#include "plot/label_space.h"
#include "plot/plot_drawing.h"
#include "plot/plot_grid.h"
#include "plot/plot_model.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace {
// The gap kept between neighbouring frequency labels, pixels.
constexpr int LabelGap = 12;
} // namespace

// Chooses the grid, stores its scale so that pixels can be turned back into frequencies, then
// draws. Boxes already taken in labels win over the labels placed here, and a line whose label
// finds no room is still drawn.
void AddReadableFrequencyGrid(PlotModel& plot, PlotScene& scene, LabelSpace& labels,
                              int linesBottom, double lower, double upper)
{
    const QFontMetrics metrics{QFont()};
    const bool logarithmic = plot.View.LogarithmicFrequency && lower > 0;
    // On a log axis a line below 1 Hz needs the decimals of its own value.
    const auto text = [&](double value, double step) {
        const int decimals = LabelDecimals(step);
        return FormatFixed(value,
                           logarithmic ? std::max(decimals, LabelDecimals(value)) : decimals);
    };
    // The decimals depend on the step, so the label width is measured for the step being tried,
    // with the two limits standing in for the labels between them.
    const auto widest = [&](double step) {
        return double(std::max(metrics.horizontalAdvance(text(lower, step)),
                               metrics.horizontalAdvance(text(upper, step))) +
                      LabelGap);
    };
    const GridAxis axis = logarithmic ? ReadableLogGrid(lower, upper, scene.Width, widest(0))
                                      : ReadableGrid(lower, upper, scene.Width, false, widest);
    PixelsPerHz = logarithmic ? 0 : axis.PixelsPerUnit; // no hertz scale on a log axis
    plot.Frequency = {lower, axis.PixelsPerUnit, logarithmic, scene.Width};
    // The strip below the lines. A label 40 pixels wide centred on position 10 would start at -10,
    // outside it.
    const QRect bounds(0, linesBottom, scene.Width, scene.Height - linesBottom);
    for (const GridLine& line : axis.Lines) {
        scene.Line(line.Position, 0, line.Position, linesBottom, GridColor);
        const QString label = text(line.Value, axis.Step);
        const int w = metrics.horizontalAdvance(label);
        const QRect box(line.Position - w / 2, linesBottom + 1, w, metrics.height());
        if (labels.TryTake(box, bounds))
            scene.Text(box.left(), box.top(), label, GridColor);
    }
}

double AddReadableValueGrid(PlotScene& scene, LabelSpace& labels, const PlotPanel& panel)
{
    const QFontMetrics metrics{QFont()};
    // Asks for two text heights whatever the step, since more digits make a label wider but not
    // taller.
    const GridAxis axis = ReadableGrid(panel.Lower, panel.Upper, panel.Height, true,
                                       [&](double) { return 2.0 * metrics.height(); });
    const QRect bounds(0, panel.Top, scene.Width, panel.Height);
    for (const GridLine& line : axis.Lines) {
        // Line positions count from the panel's top, the scene's rows from the top of the picture.
        const int y = panel.Top + line.Position;
        scene.Line(0, y, scene.Width, y, GridColor);
        const QString label = FormatFixed(line.Value, LabelDecimals(axis.Step));
        // With a text height of 15 and a line at row 100 the label takes rows 85 to 99, or 101 to
        // 115 when moved below, so the line itself stays uncovered.
        const QRect above(2, y - metrics.height(), metrics.horizontalAdvance(label),
                          metrics.height());
        // A line at the panel's top edge has its label below it.
        for (const QRect& box : {above, above.translated(0, metrics.height() + 1)})
            if (labels.TryTake(box, bounds)) {
                scene.Text(box.left(), box.top(), label, GridColor);
                // The first box that fits is used; going on could draw the label on both sides of
                // the line.
                break;
            }
    }
    return axis.PixelsPerUnit;
}
