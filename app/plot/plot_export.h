// Writing the shown curve, texts such as the resonance table and the plot picture to files. Every
// file is written atomically (the old one stays whole until the new one is complete); a failure is
// reported in a message box owned by the owner and answers false.
#pragma once

#include "plot/plot_scene.h"

#include <QString>
#include <string>

class PlotModel;
class QWidget;

// The shown curve as CSV: frequency, real, imaginary, magnitude, phase.
bool ExportCurveCsv(const PlotModel& plot, QWidget* owner, const QString& path);
// A text as it is, such as the resonance table's as shown.
bool ExportText(QWidget* owner, const QString& path, const std::string& text);
// The picture grown downward, on its ground, as far as its lowest text reaches, so that every
// label is whole.
PlotScene WithWholeLabels(PlotScene picture);
// The picture with whole labels, pixel for pixel as the window paints it.
bool ExportPlotPng(const PlotScene& picture, QWidget* owner, const QString& path);
// The picture with whole labels as vector figures.
bool ExportPlotSvg(const PlotScene& picture, QWidget* owner, const QString& path);
