// The fingering chart: columns as wide as their widest text, holes in square cells.
#include "fingerings/fingering_chart.h"

#include "fingerings/fingering_table_model.h"
#include "fingerings/hole_circle.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// Lays the fingering table out as a grid and paints it with whatever painter it is given.
// ChartSize and PaintChart take their geometry from the same LayOut, so a surface of ChartSize
// holds the whole picture as long as both get the same model and font. Texts, hole states and
// colours are asked of the model by role, so the chart also shows computed values in grey while
// they are out of date.
constexpr int Padding = 6;

struct ChartLayout
{
    int RowHeight = 0;
    std::vector<int> Widths;
    int Width() const
    {
        int sum = 0;
        for (int width : Widths)
            sum += width;
        return sum;
    }
};

ChartLayout LayOut(const FingeringTableModel& model, const QFont& font)
{
    const QFontMetrics metrics(font);
    ChartLayout layout;
    // The padding counts above and below the text: a font 16 high gives rows of 28.
    layout.RowHeight = metrics.height() + 2 * Padding;
    for (int column = 0; column < model.columnCount(); ++column) {
        int width = metrics.horizontalAdvance(
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // Hole cells have no text, so a short block name alone would leave the column too narrow.
        // With the padding added below, the column is at least as wide as the row is high.
        if (model.KindOf(column) == FingeringTableModel::Column::Hole)
            width = std::max(width, layout.RowHeight - 2 * Padding);
        for (int row = 0; row < model.rowCount(); ++row)
            width = std::max(width,
                             metrics.horizontalAdvance(model.index(row, column).data().toString()));
        layout.Widths.push_back(width + 2 * Padding);
    }
    return layout;
}

} // namespace

QSize ChartSize(const FingeringTableModel& model, const QFont& font)
{
    const ChartLayout layout = LayOut(model, font);
    // One row more for the header, and one pixel more for the outline, which drawRect puts just
    // past a cell's right and bottom edge: three fingerings in rows of 28 need 4 * 28 + 1 = 113.
    return QSize(layout.Width() + 1, layout.RowHeight * (model.rowCount() + 1) + 1);
}

void PaintChart(QPainter& painter, const FingeringTableModel& model, const QFont& font)
{
    const ChartLayout layout = LayOut(model, font);
    const QSize size = ChartSize(model, font);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(font);
    // Row -1 stands for the header and lands at y = 0; the model has no such row, so its texts
    // come from headerData.
    for (int row = -1; row < model.rowCount(); ++row) {
        int x = 0;
        const int y = (row + 1) * layout.RowHeight;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QRect cell(x, y, layout.Widths[column], layout.RowHeight);
            x += layout.Widths[column];
            const QModelIndex index = model.index(row, column);
            const QVariant background =
                row < 0 ? QVariant(QColor(230, 230, 230)) : index.data(Qt::BackgroundRole);
            // The fill comes before the outline, which it would otherwise cover.
            if (background.isValid())
                painter.fillRect(cell, background.value<QColor>());
            painter.setPen(QColor(180, 180, 180));
            painter.drawRect(cell);
            const QRect inside = cell.adjusted(Padding, 0, -Padding, 0);
            painter.setPen(Qt::black);
            if (row < 0) {
                painter.drawText(
                    inside, Qt::AlignCenter,
                    model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            } else if (const QVariant closed = index.data(FingeringTableModel::ClosedRole);
                       closed.isValid()) {
                PaintHoleCircle(painter, cell, closed.toBool(),
                                index.data(FingeringTableModel::AsDrawnRole).toBool());
            } else {
                const QVariant foreground = index.data(Qt::ForegroundRole);
                if (foreground.isValid())
                    painter.setPen(foreground.value<QColor>());
                painter.drawText(inside, index.data(Qt::TextAlignmentRole).toInt(),
                                 index.data().toString());
            }
        }
    }
}
