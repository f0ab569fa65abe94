// File exports of the plot, each written atomically.
#include "plot/plot_export.h"

#include "common/write_whole.h"
#include "platform/atomic_save.h"
#include "platform/bitmap.h"
#include "platform/svg_picture.h"
#include "plot/plot_model.h"
#include "plot/plot_scene.h"
#include "plot/plot_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <formats/impedance_csv.h>
#include <sstream>

// Produces each file's content inside a callback and hands the saver's answer straight back to the
// caller. The CSV is composed in memory and then takes the same way as any other text. Both
// picture exports first pass the scene through WithWholeLabels and then through PaintScene, so PNG
// and SVG are made from the same figures.
bool ExportCurveCsv(const PlotModel& plot, QWidget* owner, const QString& path)
{
    std::ostringstream out;
    format::WriteImpedanceCsv(out, plot.Frequencies, plot.Impedances);
    return ExportText(owner, path, out.str());
}

bool ExportText(QWidget* owner, const QString& path, const std::string& text)
{
    return platform::SaveAtomically(owner, path, [&](QIODevice& device) {
        return WriteWhole(device, text.data(), qint64(text.size()));
    });
}

PlotScene WithWholeLabels(PlotScene picture)
{
    const int textHeight = QFontMetrics(QFont()).height();
    // Starting from the present height means that the picture can grow but never shrink.
    int bottom = picture.Height;
    for (const SceneFigure& figure : picture.Figures)
        if (figure.Shape == SceneFigure::Kind::Text)
            bottom = std::max(bottom, figure.Points[0].y + textHeight);
    // The strip goes in front of the other figures so that it lies behind the labels. With height
    // 400, a text at y = 390 and a text height of 16, it reaches from 400 to 406.
    if (bottom > picture.Height)
        picture.Figures.insert(picture.Figures.begin(),
                               {SceneFigure::Kind::Fill,
                                picture.Ground,
                                {{0, picture.Height}, {picture.Width, bottom}},
                                {}});
    // The strip above starts at the old height, so the height is replaced only afterwards.
    picture.Height = bottom;
    return picture;
}

bool ExportPlotPng(const PlotScene& picture, QWidget* owner, const QString& path)
{
    const PlotScene whole = WithWholeLabels(picture);
    platform::Bitmap bitmap(whole.Width, whole.Height);
    PaintScene(whole, bitmap.Canvas());
    return platform::SaveAtomically(
        owner, path, [&](QIODevice& device) { return bitmap.Image().save(&device, "PNG"); });
}

bool ExportPlotSvg(const PlotScene& picture, QWidget* owner, const QString& path)
{
    const PlotScene whole = WithWholeLabels(picture);
    return platform::SaveSvgPicture(owner, path, QSize(whole.Width, whole.Height), PlotTitle,
                                    [&](QPainter& painter) { PaintScene(whole, painter); });
}
