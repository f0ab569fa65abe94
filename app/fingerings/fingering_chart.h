// The fingering table as a picture for export: the table's header and rows, each hole a circle,
// the deviations coloured as the window shows them; the same figures on a bitmap or in SVG.
#pragma once

#include <QSize>

class FingeringTableModel;
class QFont;
class QPainter;

QSize ChartSize(const FingeringTableModel& model, const QFont& font);
// Paints the chart at (0, 0), ChartSize large.
void PaintChart(QPainter& painter, const FingeringTableModel& model, const QFont& font);
