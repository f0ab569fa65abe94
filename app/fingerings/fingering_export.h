// Writing the fingering table to files: the chart as PNG or SVG, the tuning table as CSV. Each
// file is written atomically; a failure is shown in a box owned by owner and answers false.
#pragma once

#include <QString>
#include <design/tuning_table.h>
#include <vector>

class FingeringTableModel;
class QFont;
class QWidget;

bool ExportChartPng(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path);
bool ExportChartSvg(const FingeringTableModel& model, const QFont& font, QWidget* owner,
                    const QString& path);
// fingering,note,target_hz,frequency,cents,q,magnitude, and played_hz,played_cents with played,
// as vum-impedance --tuning writes it.
bool ExportTuningCsv(const std::vector<design::TuningRow>& rows, bool played, QWidget* owner,
                     const QString& path);
