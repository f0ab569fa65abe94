// Writing the shown curve, texts such as the resonance table and the plot picture to files. Every file is written
// atomically (the old one stays whole until the new one is complete); a failure is reported in
// a message box owned by the owner and answers false.
#pragma once

#include <QString>
#include <string>

class PlotModel;
class QWidget;

// The shown curve as CSV: frequency, real, imaginary, magnitude, phase.
bool ExportCurveCsv(const PlotModel& plot, QWidget* owner, const QString& path);
// A text as it is, such as the resonance table's as shown.
bool ExportText(QWidget* owner, const QString& path, const std::string& text);
// The picture as shown, pixel for pixel.
bool ExportPlotPng(QWidget* owner, const QString& path);
// The picture as vector figures of the same size.
bool ExportPlotSvg(PlotModel& plot, QWidget* owner, const QString& path);
