// The fingering table's exports.
#include "fingerings/fingering_export.h"

#include "common/write_whole.h"
#include "fingerings/fingering_chart.h"
#include "platform/atomic_save.h"
#include "platform/svg_picture.h"

#include <QImage>
#include <QPainter>
#include <sstream>

// Writes the chart and the tuning rows to a file picked by the caller. The chart exports measure
// with ChartSize and draw with PaintChart using the same font, so PNG and SVG show the same
// figures. The answer is that of the platform's save function, which gets a callback that produces
// the content.
bool ExportChartPng(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path)
{
    QImage image(ChartSize(model, font), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChart(painter, model, font);
    // The painter lets go of the image before it is encoded.
    painter.end();
    return platform::SaveAtomically(owner, path,
                                    [&](QIODevice& device) { return image.save(&device, "PNG"); });
}

bool ExportChartSvg(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path)
{
    return platform::SaveSvgPicture(owner, path, ChartSize(model, font),
                                    QStringLiteral("Fingerings"),
                                    [&](QPainter& painter) { PaintChart(painter, model, font); });
}

bool ExportTuningCsv(const std::vector<design::TuningRow>& rows, bool played, QWidget* owner,
                     const QString& path)
{
    // The text is built whole in memory, so that it goes to the device in one call with its size
    // known in bytes.
    std::ostringstream out;
    design::WriteTuningCsv(out, rows, played);
    const std::string text = out.str();
    return platform::SaveAtomically(owner, path, [&](QIODevice& device) {
        return WriteWhole(device, text.data(), qint64(text.size()));
    });
}
