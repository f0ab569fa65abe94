// The fingering table's exports.
#include "fingerings/fingering_export.h"

#include "common/write_whole.h"
#include "fingerings/fingering_chart.h"
#include "platform/atomic_file.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <sstream>

bool ExportChartPng(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path)
{
    QImage image(ChartSize(model, font), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChart(painter, model, font);
    painter.end();
    return platform::WriteFileAtomically(
        owner, path, [&](QIODevice& device) { return image.save(&device, "PNG"); });
}

bool ExportChartSvg(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path)
{
    const QSize size = ChartSize(model, font);
    return platform::WriteFileAtomically(owner, path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Fingerings"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PaintChart(painter, model, font);
        return painter.end();
    });
}

bool ExportTuningCsv(const std::vector<design::TuningRow>& rows, QWidget* owner,
                     const QString& path)
{
    std::ostringstream out;
    design::WriteTuningCsv(out, rows);
    const std::string text = out.str();
    return platform::WriteFileAtomically(owner, path, [&](QIODevice& device) {
        return WriteWhole(device, text.data(), qint64(text.size()));
    });
}
