// File exports of the plot, each written atomically.
#include "plot/plot_export.h"

#include "common/write_whole.h"
#include "platform/atomic_save.h"
#include "platform/bitmap.h"
#include "plot/plot_model.h"
#include "plot/plot_render.h"
#include "plot/plot_window.h"

#include <QPainter>
#include <QSvgGenerator>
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
    return platform::SaveAtomically(owner, path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(QSize(w, h));
        svg.setViewBox(QRect(0, 0, w, h));
        svg.setTitle(PlotTitle);
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PaintScene(RenderPlot(plot, w, h), painter);
        return painter.end();
    });
}
