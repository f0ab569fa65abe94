// File exports of the plot, each written atomically.
#include "plot/plot_export.h"

#include "common/write_whole.h"
#include "platform/atomic_save.h"
#include "platform/bitmap.h"
#include "platform/svg_picture.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"
#include "plot/plot_window.h"

#include <QPainter>
#include <formats/impedance_csv.h>
#include <sstream>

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

bool ExportPlotPng(QWidget* owner, const QString& path)
{
    return platform::SaveAtomically(
        owner, path, [](QIODevice& device) { return PlotBitmap->Image().save(&device, "PNG"); });
}

bool ExportPlotSvg(PlotModel& plot, QWidget* owner, const QString& path)
{
    const int w = PlotBitmap->Width(), h = PlotBitmap->Height();
    return platform::SaveSvgPicture(owner, path, QSize(w, h), PlotTitle, [&](QPainter& painter) {
        PaintScene(RenderPlot(plot, w, h), painter);
    });
}
