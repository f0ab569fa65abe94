// File exports of the plot through QSaveFile.
#include "plot/plot_export.h"

#include "common/write_whole.h"
#include "platform/bitmap.h"
#include "platform/message_box.h"
#include "plot/plot_model.h"
#include "plot/plot_scene.h"
#include "plot/plot_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <formats/impedance_csv.h>
#include <functional>
#include <sstream>

namespace {

bool WriteAtomically(QWidget* owner, const QString& path,
                     const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (!write(file))
        reason =
            file.errorString().isEmpty() ? "the data could not be written" : file.errorString();
    // commit() would not tell a failure of the last buffered write (a full disk), so the write
    // is flushed, and checked, first.
    else if (!file.flush() || !file.commit())
        reason = file.errorString();
    if (reason.isEmpty())
        return true;
    file.cancelWriting();
    platform::ShowMessage(owner, QString("Could not write \"%1\": %2.").arg(path, reason),
                          "Export failed");
    return false;
}

} // namespace

bool ExportCurveCsv(const PlotModel& plot, QWidget* owner, const QString& path)
{
    std::ostringstream out;
    format::WriteImpedanceCsv(out, plot.Frequencies, plot.Impedances);
    return ExportText(owner, path, out.str());
}

bool ExportText(QWidget* owner, const QString& path, const std::string& text)
{
    return WriteAtomically(owner, path, [&](QIODevice& device) {
        return WriteWhole(device, text.data(), qint64(text.size()));
    });
}

PlotScene WithWholeLabels(PlotScene picture)
{
    const int textHeight = QFontMetrics(QFont()).height();
    int bottom = picture.Height;
    for (const SceneFigure& figure : picture.Figures)
        if (figure.Shape == SceneFigure::Kind::Text)
            bottom = std::max(bottom, figure.Points[0].y + textHeight);
    if (bottom > picture.Height)
        picture.Figures.insert(picture.Figures.begin(),
                               {SceneFigure::Kind::Fill,
                                picture.Ground,
                                {{0, picture.Height}, {picture.Width, bottom}},
                                {}});
    picture.Height = bottom;
    return picture;
}

bool ExportPlotPng(const PlotScene& picture, QWidget* owner, const QString& path)
{
    const PlotScene whole = WithWholeLabels(picture);
    platform::Bitmap bitmap(whole.Width, whole.Height);
    PaintScene(whole, bitmap.Canvas());
    return WriteAtomically(owner, path,
                           [&](QIODevice& device) { return bitmap.Image().save(&device, "PNG"); });
}

bool ExportPlotSvg(const PlotScene& picture, QWidget* owner, const QString& path)
{
    const PlotScene whole = WithWholeLabels(picture);
    return WriteAtomically(owner, path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(QSize(whole.Width, whole.Height));
        svg.setViewBox(QRect(0, 0, whole.Width, whole.Height));
        svg.setTitle(PlotTitle);
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PaintScene(whole, painter);
        return painter.end();
    });
}
